#pragma once
// How the tool ends on an interrupt (SIGINT, SIGTERM, SIGHUP): it removes the
// temporary files it holds, clears its progress line, and exits with 128 plus
// the signal's number. What the handler must undo is noted here, the one place
// of that state. POSIX.
#include <signal.h>

#include <cstdio>

void PreparaSenales();

// Notes a temporary file to remove on an interrupt; gives its slot, or -1 when
// every slot is taken (a handful: the tool writes one or two files).
int AnotaTemporal(const char* Nombre);
void OlvidaTemporal(int Hueco);

// The terminal where the progress line is drawn, null for none.
void AnotaLineaDeProgreso(std::FILE* Terminal);

// Holds the interrupts back for its life, so that a step and the note that
// follows it happen together: a file made and noted, a file renamed and forgotten.
class SinInterrupciones {
 public:
  SinInterrupciones();
  ~SinInterrupciones();
  SinInterrupciones(const SinInterrupciones&) = delete;
  SinInterrupciones& operator=(const SinInterrupciones&) = delete;

 private:
  sigset_t Antes;
};
