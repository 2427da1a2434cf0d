#pragma once
// A file that the tool writes after its run, made ready before any throw, so
// that a name that cannot be written is refused before the work and not after
// it. The contents go first to a temporary file in the target's folder, which
// takes the target's place only when it is whole and on the disk; until then the
// old file stays as it was. Where the file system allows it the temporary file
// has no name (O_TMPFILE) until it is linked into place, so that no death of the
// process, SIGKILL included, leaves it behind; elsewhere it is a named file
// beside the target, which an interrupt removes. A replaced file keeps its
// owner, group and mode. POSIX, with Linux's O_TMPFILE where there is one.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "formato.h"

class DestinoFichero {
 public:
  DestinoFichero() = default;
  ~DestinoFichero();  // removes the temporary file that was never put in place
  DestinoFichero(const DestinoFichero&) = delete;
  DestinoFichero& operator=(const DestinoFichero&) = delete;

  // Follows the target's symbolic links, a dangling one too, to the file they
  // name (in a shared folder such as /tmp, only the user's links and the
  // folder's owner's); refuses what is there and is not a regular file (a device,
  // a FIFO, a folder), a file whose name does not end in .svg or .png, the file
  // that standard output or standard error goes to, a file that the user may not
  // replace or whose owner and group the new one could not keep, and a name where
  // no file can be made; then makes the temporary file. Gives the cause of a
  // refusal.
  std::optional<std::string> Prepara(const std::string& Nombre);

  // Writes Datos whole and puts them in the target's place; gives the cause of a
  // failure, which leaves the target untouched.
  std::optional<std::string> Guarda(std::string_view Datos);

  // The picture's format, by the ending of the file that is written (Prepara).
  FormatoCurva FormatoFinal() const { return Formato; }

 private:
  void Descarta();
  std::optional<std::string> CreaTemporal();
  std::optional<std::string> PonEnSuSitio();

  std::string Final;     // the target, through its links
  std::string Temporal;  // the temporary file's name while it has one
  int Descriptor = -1;
  int Hueco = -1;  // the temporary file's note for the interrupt handler
  bool Anonimo = false;
  bool Existia = false;  // the target was there: its owner and group are kept
  uid_t Dueno = 0;
  gid_t Grupo = 0;
  mode_t Modo = 0;
  FormatoCurva Formato = FormatoCurva::Svg;
};
