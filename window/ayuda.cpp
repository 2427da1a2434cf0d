/*
 * Passes WinHelp calls to one replaceable engine, VisorAyuda at first.
 */
#include "ayuda.h"

#include <utility>

namespace {
MotorAyuda MotorActual = VisorAyuda;
}

int WinHelp(QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos) {
  return MotorActual(Dueno, Fichero, Orden, Datos);
}

MotorAyuda PonMotorAyuda(MotorAyuda Nuevo) {
  MotorAyuda Anterior = std::move(MotorActual);
  // An empty Nuevo puts VisorAyuda back, so WinHelp still has an engine to call.
  MotorActual = Nuevo ? std::move(Nuevo) : MotorAyuda(VisorAyuda);
  return Anterior;
}
