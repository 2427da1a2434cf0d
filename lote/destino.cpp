#include "destino.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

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

std::string NombreDe(const std::string& Camino) {
  const size_t barra = Camino.rfind('/');
  return barra == std::string::npos ? Camino : Camino.substr(barra + 1);
}

mode_t ModoNuevo() {
  const mode_t mascara = umask(0);
  umask(mascara);
  return 0666 & ~mascara;
}

// The file that Nombre names once its symbolic links are followed, whether or
// not that file exists yet: a dangling link is written through like a live one.
// Gives the error number when the links cannot be followed.
int SigueEnlaces(std::string& Nombre) {
  for (int saltos = 0; saltos < 40; ++saltos) {
    struct stat datos {};
    if (lstat(Nombre.c_str(), &datos) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(datos.st_mode)) return 0;
    char destino[PATH_MAX];
    const ssize_t largo = readlink(Nombre.c_str(), destino, sizeof destino);
    if (largo < 0) return errno;
    if (largo == sizeof destino) return ENAMETOOLONG;
    const std::string enlace(destino, static_cast<size_t>(largo));
    Nombre = enlace.front() == '/' ? enlace : CarpetaDe(Nombre) + "/" + enlace;
  }
  return ELOOP;
}

// The longest file name that Carpeta takes, from the system when it tells.
long NombreMaximo(const std::string& Carpeta) {
  const long maximo = pathconf(Carpeta.c_str(), _PC_NAME_MAX);
  return maximo > 0 ? maximo : NAME_MAX;
}

// A name for the temporary file in Carpeta, ending in "XXXXXX" for mkostemp:
// the target's and a little more, cut short where the target's is so long that
// the folder would not take it whole.
std::string PlantillaTemporal(const std::string& Carpeta, const std::string& Nombre) {
  constexpr size_t Cola = 7;  // ".XXXXXX"
  const auto maximo = static_cast<size_t>(NombreMaximo(Carpeta));
  const std::string base =
      Nombre.size() + Cola <= maximo ? Nombre : Nombre.substr(0, maximo - Cola);
  return Carpeta + "/" + base + ".XXXXXX";
}

// Fills the six X's of a template with letters and digits at random.
void Rellena(std::string& Plantilla) {
  static const char Letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 azar{std::random_device{}()};
  std::uniform_int_distribution<size_t> cual(0, sizeof Letras - 2);
  for (size_t i = Plantilla.size() - 6; i < Plantilla.size(); ++i)
    Plantilla[i] = Letras[cual(azar)];
}

// The unnamed file's entry in /proc, through which an ordinary user links it.
std::string EntradaProc(int Descriptor) {
  return "/proc/self/fd/" + std::to_string(Descriptor);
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
  Anonimo = false;
}

std::optional<std::string> DestinoFichero::Prepara(const std::string& Nombre) {
  Final = Nombre;
  if (const int error = SigueEnlaces(Final)) return CausaDe(error);
  struct stat datos {};
  if (stat(Final.c_str(), &datos) == 0) {
    if (const auto rechazo = NoEsFicheroNormal(datos)) return rechazo;
    if (access(Final.c_str(), W_OK) != 0) return CausaDe(errno);
    // A folder with the sticky bit (/tmp) lets only the file's owner, the
    // folder's and root replace a file in it.
    struct stat carpeta {};
    const uid_t yo = geteuid();
    if (stat(CarpetaDe(Final).c_str(), &carpeta) == 0 && (carpeta.st_mode & S_ISVTX) && yo != 0 &&
        datos.st_uid != yo && carpeta.st_uid != yo)
      return "es de otro usuario, en una carpeta donde solo su dueño puede sustituirlo";
    Existia = true;
    Dueno = datos.st_uid;
    Grupo = datos.st_gid;
    Modo = datos.st_mode & 07777;
  } else if (errno != ENOENT) {
    return CausaDe(errno);
  } else {
    Modo = ModoNuevo();
  }
  // The name itself must fit, though the temporary file may need none.
  if (Final.size() >= PATH_MAX ||
      static_cast<long>(NombreDe(Final).size()) > NombreMaximo(CarpetaDe(Final)))
    return CausaDe(ENAMETOOLONG);

  if (const auto causa = CreaTemporal()) return causa;
  // As an editor's save: the new file is the old one's owner's and group's, which
  // only root, or the owner for a group of theirs, can give it. Known before the
  // run, when it cannot be.
  struct stat temporal {};
  if (Existia && fstat(Descriptor, &temporal) == 0 &&
      (temporal.st_uid != Dueno || temporal.st_gid != Grupo) &&
      fchown(Descriptor, Dueno, Grupo) != 0) {
    const int error = errno;
    Descarta();
    if (error == EPERM)
      return "es de otro usuario o de otro grupo, y el fichero nuevo no podría conservar su "
             "dueño y su grupo";
    return CausaDe(error);
  }
  return std::nullopt;
}

std::optional<std::string> DestinoFichero::CreaTemporal() {
  const std::string carpeta = CarpetaDe(Final);
  // Unnamed, where the file system can make such a file and /proc can name it
  // again at the end.
  const int anonimo = open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Modo);
  if (anonimo >= 0) {
    struct stat abierto {
    }, nombrado{};
    if (fstat(anonimo, &abierto) == 0 && stat(EntradaProc(anonimo).c_str(), &nombrado) == 0 &&
        abierto.st_ino == nombrado.st_ino && abierto.st_dev == nombrado.st_dev) {
      Descriptor = anonimo;
      Anonimo = true;
      return std::nullopt;
    }
    close(anonimo);
  }

  std::string plantilla = PlantillaTemporal(carpeta, NombreDe(Final));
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
  // After the owner (Prepara), which may clear the set-id bits.
  fchmod(Descriptor, Modo);

  // Something else may have taken the name during the run.
  struct stat datos {};
  if (stat(Final.c_str(), &datos) == 0)
    if (const auto rechazo = NoEsFicheroNormal(datos)) {
      Descarta();
      return rechazo;
    }
  if (const auto causa = PonEnSuSitio()) return causa;
  return std::nullopt;
}

std::optional<std::string> DestinoFichero::PonEnSuSitio() {
  auto falla = [this](int Numero) {
    Descarta();
    return std::optional<std::string>(CausaDe(Numero));
  };
  const SinInterrupciones guarda;
  if (Anonimo) {
    const std::string entrada = EntradaProc(Descriptor);
    // No file there: linked straight into place, and no name is ever left over.
    if (linkat(AT_FDCWD, entrada.c_str(), AT_FDCWD, Final.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      Anonimo = false;
      const int descriptor = Descriptor;
      Descriptor = -1;
      if (close(descriptor) != 0) {
        const int error = errno;
        unlink(Final.c_str());
        return falla(error);
      }
      return std::nullopt;
    }
    if (errno != EEXIST) return falla(errno);
    // A file to replace: a link cannot, so the whole file gets a name beside it
    // for the moment of the rename, held from interrupts and noted.
    std::string nombre = PlantillaTemporal(CarpetaDe(Final), NombreDe(Final));
    int intentos = 0;
    for (;;) {
      Rellena(nombre);
      if (linkat(AT_FDCWD, entrada.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0)
        break;
      if (errno != EEXIST || ++intentos == 100) return falla(errno);
    }
    Temporal = nombre;
    Hueco = AnotaTemporal(Temporal.c_str());
    Anonimo = false;
  }
  const int descriptor = Descriptor;
  Descriptor = -1;
  if (close(descriptor) != 0) return falla(errno);
  if (rename(Temporal.c_str(), Final.c_str()) != 0) return falla(errno);
  OlvidaTemporal(Hueco);
  Hueco = -1;
  Temporal.clear();
  return std::nullopt;
}
