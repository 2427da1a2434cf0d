#pragma once
// A file that the tool writes after its run, made ready before any throw, so
// that a name that cannot be written is refused before the work and not after
// it. The contents go first to a temporary file beside the target, which takes
// the target's place only when it is whole and on the disk; until then the old
// file stays as it was. POSIX.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

class DestinoFichero {
 public:
  DestinoFichero() = default;
  ~DestinoFichero();  // removes the temporary file that was never put in place
  DestinoFichero(const DestinoFichero&) = delete;
  DestinoFichero& operator=(const DestinoFichero&) = delete;

  // Refuses what is there and is not a regular file (after following links: a
  // device, a FIFO, a folder), a file that the user may not replace, and a name
  // where no file can be made; then makes the temporary file. Gives the cause
  // of a refusal.
  std::optional<std::string> Prepara(const std::string& Nombre);

  // Writes Datos whole and puts them in the target's place; gives the cause of a
  // failure, which leaves the target untouched.
  std::optional<std::string> Guarda(std::string_view Datos);

 private:
  void Descarta();

  std::string Final;     // the target, through its links
  std::string Temporal;  // beside it
  int Descriptor = -1;
  int Hueco = -1;  // the temporary file's note for the interrupt handler
  mode_t Modo = 0;
};
