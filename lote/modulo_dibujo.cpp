#include "modulo_dibujo.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

std::string RutaModuloDibujo() {
  char propia[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", propia, sizeof propia);
  if (n <= 0 || n == static_cast<ssize_t>(sizeof propia)) return {};
  std::string ruta(propia, n);
  ruta.erase(ruta.rfind('/') + 1);
  return ruta + LANZIL_DIBUJO_RELATIVO "/" LANZIL_DIBUJO_NOMBRE;
}

namespace {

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
