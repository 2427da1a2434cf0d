#include "destino.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <algorithm>
#include <random>
#include <vector>

#include "causas.h"
#include "formato.h"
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

// A folder that anyone may write to but where only a file's owner may remove it
// (/tmp): another user can leave a link there for us to write through.
bool CarpetaCompartida(const struct stat& Carpeta) {
  return (Carpeta.st_mode & S_ISVTX) && (Carpeta.st_mode & S_IWOTH);
}

// The file that Nombre names once every symbolic link on its way is followed,
// whether or not that file exists yet: a dangling link is written through like a
// live one. A link in a shared folder is followed only when it is the user's or
// the folder's owner's, as Linux's protected_symlinks rule has it, whatever that
// setting is here: otherwise another user's link would have the tool write over
// a file of the user's own. Gives the error number, or a cause of its own in
// Rechazo, when the links cannot or may not be followed; the name it leaves
// holds no link.
int SigueEnlaces(std::string& Nombre, std::string& Rechazo) {
  if (Nombre.empty()) return ENOENT;
  // What is resolved so far, from the root or from the working folder.
  std::string hecho = Nombre.front() == '/' ? "/" : "";
  std::vector<std::string> quedan;  // the components still to go, the next one last
  auto apila = [&quedan](const std::string& Camino) {
    std::vector<std::string> partes;
    for (size_t i = 0; i <= Camino.size();) {
      const size_t barra = std::min(Camino.find('/', i), Camino.size());
      if (barra > i) partes.push_back(Camino.substr(i, barra - i));
      i = barra + 1;
    }
    quedan.insert(quedan.end(), partes.rbegin(), partes.rend());
  };
  apila(Nombre);
  // A name that ends in a slash names a folder, which the file cannot be.
  if (Nombre.back() == '/') return EISDIR;
  auto une = [&hecho](const std::string& Parte) {
    return hecho.empty() ? Parte : hecho == "/" ? "/" + Parte : hecho + "/" + Parte;
  };
  int saltos = 0;
  while (!quedan.empty()) {
    const std::string parte = quedan.back();
    quedan.pop_back();
    if (parte == ".") continue;
    if (parte == "..") {
      // hecho holds no link, so its parent is the folder above it.
      const size_t barra = hecho.rfind('/');
      if (hecho.empty() || hecho == ".." || hecho.ends_with("/..")) hecho = une("..");
      else if (hecho == "/") continue;
      else if (barra == std::string::npos) hecho.clear();
      else hecho = barra == 0 ? "/" : hecho.substr(0, barra);
      continue;
    }
    const std::string camino = une(parte);
    const bool ultimo = quedan.empty();
    struct stat datos {};
    if (lstat(camino.c_str(), &datos) != 0) {
      if (errno == ENOENT && ultimo) {
        hecho = camino;
        break;
      }
      return errno;
    }
    if (!S_ISLNK(datos.st_mode)) {
      if (!ultimo && !S_ISDIR(datos.st_mode)) return ENOTDIR;
      hecho = camino;
      continue;
    }
    if (++saltos > 40) return ELOOP;
    struct stat carpeta {};
    if (stat(hecho.empty() ? "." : hecho.c_str(), &carpeta) != 0) return errno;
    if (CarpetaCompartida(carpeta) && datos.st_uid != geteuid() && datos.st_uid != carpeta.st_uid) {
      Rechazo = "«" + camino +
                "» es un enlace simbólico de otro usuario en una carpeta compartida, y no se sigue";
      return EPERM;
    }
    char destino[PATH_MAX];
    const ssize_t largo = readlink(camino.c_str(), destino, sizeof destino);
    if (largo < 0) return errno;
    if (largo == sizeof destino) return ENAMETOOLONG;
    const std::string enlace(destino, static_cast<size_t>(largo));
    if (enlace.empty()) return ENOENT;
    if (enlace.front() == '/') hecho.assign(1, '/');  // not = "/": GCC 12 -O3 sees an overlap
    // A link to a name that ends in a slash names a folder.
    if (ultimo && enlace.back() == '/') return EISDIR;
    apila(enlace);
  }
  Nombre = hecho.empty() ? "." : hecho;
  return 0;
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

// The extended attributes of the file at De (its access control lists among
// them) onto the file open as A, as a careful editor's save keeps them. An
// attribute that the system will not copy (a namespace reserved to root, say) is
// left out: the picture matters more than it.
void CopiaAtributos(const std::string& De, int A) {
  std::vector<char> nombres;
  for (int intento = 0; intento < 4; ++intento) {
    const ssize_t largo = listxattr(De.c_str(), nullptr, 0);
    if (largo <= 0) return;
    nombres.resize(static_cast<size_t>(largo));
    const ssize_t leido = listxattr(De.c_str(), nombres.data(), nombres.size());
    if (leido >= 0) {
      nombres.resize(static_cast<size_t>(leido));
      break;
    }
    if (errno != ERANGE) return;
    nombres.clear();
  }
  std::vector<char> valor;
  for (size_t i = 0; i < nombres.size(); i += std::strlen(&nombres[i]) + 1) {
    const char* nombre = &nombres[i];
    const ssize_t largo = getxattr(De.c_str(), nombre, nullptr, 0);
    if (largo < 0) continue;
    valor.resize(static_cast<size_t>(largo));
    const ssize_t leido = getxattr(De.c_str(), nombre, valor.data(), valor.size());
    if (leido >= 0) fsetxattr(A, nombre, valor.data(), static_cast<size_t>(leido), 0);
  }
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
  std::string rechazo;
  if (const int error = SigueEnlaces(Final, rechazo))
    return rechazo.empty() ? CausaDe(error) : rechazo;
  struct stat datos {};
  const bool existe = stat(Final.c_str(), &datos) == 0;
  const int errorStat = existe ? 0 : errno;
  if (existe)
    if (const auto rechazo = NoEsFicheroNormal(datos)) return rechazo;
  // The name written tells the format, as the name typed does: a link must not
  // have a picture written into a file of another kind (notes.txt).
  const std::optional<FormatoCurva> formato = FormatoDe(Final);
  if (!formato) return "enlaza con «" + Final + "», que no acaba en .svg ni en .png";
  Formato = *formato;
  if (existe) {
    // The figures (or the messages) go to that very file, and the picture would
    // take their place.
    for (const auto& [descriptor, cual] :
         {std::pair{STDOUT_FILENO, "la salida estándar, y la curva ocuparía el sitio de las cifras"},
          std::pair{STDERR_FILENO,
                    "la salida de errores, y la curva ocuparía el sitio de los mensajes"}}) {
      struct stat flujo {};
      if (fstat(descriptor, &flujo) == 0 && flujo.st_dev == datos.st_dev &&
          flujo.st_ino == datos.st_ino)
        return std::string("es el fichero de ") + cual;
    }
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
  } else if (errorStat != ENOENT) {
    return CausaDe(errorStat);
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
  // The old file's extended attributes and access lists, as they are now.
  if (Existia) CopiaAtributos(Final, Descriptor);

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
      TrabajoHecho();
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
  TrabajoHecho();
  OlvidaTemporal(Hueco);
  Hueco = -1;
  Temporal.clear();
  return std::nullopt;
}
