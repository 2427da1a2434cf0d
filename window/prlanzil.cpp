// The program entry: start-up, the message loop and shut-down.
#include "aplicacion.h"
#include "extended.h"
#include "lanzil.h"

int main(int argc, char** argv) {
  IniciaAritmetica();
  TAplicacion Lanzil(argc, argv);
  PreparaAplicacion(Lanzil);
  CreaVentanas(Lanzil);
  Lanzil.Ejecuta();
  Lanzil.Cierra();
  return 0;
}
