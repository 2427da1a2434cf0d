/*
 * Forwards help calls to one replaceable engine shared by the whole process.
 */
#include "ayuda.h"

#include <utility>

#include "reemplazable.h"

namespace {
TReemplazable<int(QWidget*, const char*, unsigned, uintptr_t)> MotorActual{VisorAyuda};
}

int WinHelp(QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos) {
  return MotorActual(Dueno, Fichero, Orden, Datos);
}

// Passing the returned engine back in undoes the swap.
MotorAyuda PonMotorAyuda(MotorAyuda Nuevo) {
  return MotorActual.Pon(std::move(Nuevo));
}
