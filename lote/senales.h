#pragma once
// How the tool ends on an interrupt (SIGINT, SIGTERM, SIGHUP, and every other
// signal whose default would end it: SIGQUIT, SIGUSR1, SIGALRM, the real-time
// ones...): it removes the temporary files it holds, clears its progress line,
// and exits with 128 plus the signal's number. Once its picture is in place
// (TrabajoHecho) a signal changes nothing: the tool ends as it would have, so
// that the exit code never says "interrupted" over a new picture. A fault
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP) removes them too
// before it ends the process as it would have. What the handlers must
// undo is noted here, the one place of that state. A file-size limit does not end it (SIGXFSZ is
// ignored): the write fails with EFBIG, which is reported like a full disk. POSIX.
#include <signal.h>

#include <cstdio>

void PreparaSenales();

// PreparaSenales ignores SIGPIPE for the whole run, so that a write to a pipe
// that no one reads fails instead of ending the process while it holds a
// temporary file: on standard error the write is dropped, on standard output the
// loss is told at the end. True when the caller had left SIGPIPE at its default:
// the tool then ends at that point as the shell's other commands do, by the
// signal itself (141) and without a word.
bool TuberiaRotaTermina();

// In a child process that the tool forks: the handlers back to their defaults,
// so that its death touches none of the parent's files; and it dies with the parent.
void SenalesDelHijo();
[[noreturn]] void TerminaPorTuberiaRota();

// Notes a temporary file to remove on an interrupt; gives its slot, or -1 when
// every slot is taken (a handful: the tool writes one or two files).
int AnotaTemporal(const char* Nombre);
void OlvidaTemporal(int Hueco);

// The picture is in its place: called with the interrupts held (SinInterrupciones).
void TrabajoHecho();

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
