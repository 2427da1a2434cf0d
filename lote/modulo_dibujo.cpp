#include "modulo_dibujo.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

std::string RutaModuloDibujo() {
  char propia[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", propia, sizeof propia);
  if (n <= 0 || n == static_cast<ssize_t>(sizeof propia)) return {};
  std::string ruta(propia, n);
  ruta.erase(ruta.rfind('/') + 1);
  return ruta + LANZIL_DIBUJO_RELATIVO "/" LANZIL_DIBUJO_NOMBRE;
}

namespace {

// Whether the shared object at Ruta holds every byte that its headers say it
// has. The loader maps the file's segments as they say, and the first touch of
// a page past a file cut short (a copy or an install stopped part way) ends the
// process with SIGBUS, before any message; so a cut module is told apart first.
// A file that cannot be read, or is no ELF object of this kind, is left to the
// loader, which says why in words of its own.
bool Entero(const std::string& Ruta) {
  const int d = open(Ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (d < 0) return true;
  struct stat datos {};
  ElfW(Ehdr) cabecera{};
  const bool leida = fstat(d, &datos) == 0 &&
                     pread(d, &cabecera, sizeof cabecera, 0) == ssize_t(sizeof cabecera);
  const auto tamano = static_cast<uint64_t>(datos.st_size);
  auto cabe = [tamano](uint64_t Desde, uint64_t Largo) {
    return Desde <= tamano && Largo <= tamano - Desde;
  };
  bool entero = true;
  if (!leida) {
    entero = false;  // shorter than its header
  } else if (std::memcmp(cabecera.e_ident, ELFMAG, SELFMAG) != 0) {
  } else if (cabecera.e_phentsize != sizeof(ElfW(Phdr)) ||
             !cabe(cabecera.e_phoff, uint64_t{cabecera.e_phnum} * sizeof(ElfW(Phdr))) ||
             (cabecera.e_shoff != 0 &&
              !cabe(cabecera.e_shoff, uint64_t{cabecera.e_shnum} * cabecera.e_shentsize))) {
    entero = false;
  } else {
    std::vector<ElfW(Phdr)> segmentos(cabecera.e_phnum);
    const auto largo = static_cast<ssize_t>(segmentos.size() * sizeof(ElfW(Phdr)));
    if (pread(d, segmentos.data(), static_cast<size_t>(largo), static_cast<off_t>(cabecera.e_phoff)) !=
        largo)
      entero = false;
    for (const ElfW(Phdr)& s : segmentos)
      if (entero && s.p_type == PT_LOAD && !cabe(s.p_offset, s.p_filesz)) entero = false;
  }
  close(d);
  return entero;
}

CargaDibujo Carga() {
  CargaDibujo c;
  const std::string ruta = RutaModuloDibujo();
  if (ruta.empty()) {
    c.Fallo = "no se encuentra el módulo de dibujo: no se sabe dónde está el programa";
    return c;
  }
  // Never unloaded: Qt's libraries are not made to leave a process. Bound
  // lazily, as a program linked to them is: binding every symbol of Qt Gui and
  // what it needs at once would add some 3 ms to each picture.
  if (!Entero(ruta)) {
    c.Fallo = "el módulo de dibujo " + ruta + " está incompleto: falta el final del fichero";
    return c;
  }
  void* modulo = dlopen(ruta.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!modulo) {
    const char* causa = dlerror();
    c.Fallo = std::string("no se pudo cargar el módulo de dibujo: ") + (causa ? causa : ruta);
    return c;
  }
  using Entrada = const InterfazDibujo* (*)();
  const auto entrada = reinterpret_cast<Entrada>(dlsym(modulo, LANZIL_SIMBOLO_DIBUJO));
  const InterfazDibujo* interfaz = entrada ? entrada() : nullptr;
  if (!interfaz || interfaz->Version != VersionInterfazDibujo) {
    c.Fallo = "el módulo de dibujo " + ruta + " no es el de esta versión del programa";
    return c;
  }
  c.Interfaz = interfaz;
  return c;
}

}  // namespace

CargaDibujo CargaModuloDibujo() {
  static const CargaDibujo carga = Carga();
  return carga;
}
