// The program entry: start-up, the message loop and shut-down.
#include "aplicacion.h"
#include "lanzil.h"

int main(int argc, char** argv) {
  auto Lanzil = ArrancaAplicacion(argc, argv);
  CreaVentanas(*Lanzil);
  Lanzil->Ejecuta();
  Lanzil->Cierra();
  return 0;
}
