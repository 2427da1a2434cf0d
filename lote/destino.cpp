#include "destino.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "causas.h"
#include "senales.h"

namespace {

// What the file at Nombre is, when something is there, as a rechazo.
std::optional<std::string> NoEsFicheroNormal(const struct stat& Datos) {
  if (S_ISREG(Datos.st_mode)) return std::nullopt;
  if (S_ISDIR(Datos.st_mode)) return CausaDe(EISDIR);
  return "ya existe y no es un fichero normal";
}

std::string CarpetaDe(const std::string& Camino) {
  const size_t barra = Camino.rfind('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return Camino.substr(0, barra);
}

mode_t ModoNuevo() {
  const mode_t mascara = umask(0);
  umask(mascara);
  return 0666 & ~mascara;
}

}  // namespace

DestinoFichero::~DestinoFichero() {
  Descarta();
}

void DestinoFichero::Descarta() {
  if (Descriptor >= 0) close(Descriptor);
  Descriptor = -1;
  if (!Temporal.empty()) unlink(Temporal.c_str());
  OlvidaTemporal(Hueco);
  Hueco = -1;
  Temporal.clear();
}

std::optional<std::string> DestinoFichero::Prepara(const std::string& Nombre) {
  Final = Nombre;
  struct stat datos {};
  if (stat(Final.c_str(), &datos) == 0) {
    if (const auto rechazo = NoEsFicheroNormal(datos)) return rechazo;
    // Written through a link to the file it names, as editors do.
    if (char* real = realpath(Final.c_str(), nullptr)) {
      Final = real;
      std::free(real);
    }
    if (access(Final.c_str(), W_OK) != 0) return CausaDe(errno);
    // A folder with the sticky bit (/tmp) lets only the file's owner, the
    // folder's and root replace a file in it.
    struct stat carpeta {};
    const uid_t yo = geteuid();
    if (stat(CarpetaDe(Final).c_str(), &carpeta) == 0 && (carpeta.st_mode & S_ISVTX) && yo != 0 &&
        datos.st_uid != yo && carpeta.st_uid != yo)
      return "es de otro usuario, en una carpeta donde solo su dueño puede sustituirlo";
    Modo = datos.st_mode & 07777;
  } else if (errno != ENOENT) {
    return CausaDe(errno);
  } else {
    Modo = ModoNuevo();
  }

  // The temporary name is the target's and a little more, so that a name too
  // long for the folder is found here.
  std::string plantilla = Final + ".XXXXXX";
  const SinInterrupciones guarda;
  const int descriptor = mkostemp(plantilla.data(), O_CLOEXEC);
  if (descriptor < 0) return CausaDe(errno);
  Descriptor = descriptor;
  Temporal = plantilla;
  Hueco = AnotaTemporal(Temporal.c_str());
  return std::nullopt;
}

std::optional<std::string> DestinoFichero::Guarda(std::string_view Datos) {
  auto falla = [this](int Numero) {
    Descarta();
    return std::optional<std::string>(CausaDe(Numero));
  };
  for (size_t hecho = 0; hecho < Datos.size();) {
    const ssize_t n = write(Descriptor, Datos.data() + hecho, Datos.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return falla(n < 0 ? errno : EIO);
    hecho += n;
  }
  // Some file systems tell of a full disk only here.
  if (fsync(Descriptor) != 0) return falla(errno);
  fchmod(Descriptor, Modo);
  const int descriptor = Descriptor;
  Descriptor = -1;
  if (close(descriptor) != 0) return falla(errno);

  // Something else may have taken the name during the run.
  struct stat datos {};
  if (stat(Final.c_str(), &datos) == 0)
    if (const auto rechazo = NoEsFicheroNormal(datos)) {
      Descarta();
      return rechazo;
    }
  const SinInterrupciones guarda;
  if (rename(Temporal.c_str(), Final.c_str()) != 0) return falla(errno);
  OlvidaTemporal(Hueco);
  Hueco = -1;
  Temporal.clear();
  return std::nullopt;
}
