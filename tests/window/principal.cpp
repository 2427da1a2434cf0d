// Widget test entry: the arithmetic as the program sets it, and our application
// object on Qt's offscreen platform, alive for every test.
#include <gtest/gtest.h>

#include "aplicacion.h"
#include "extended.h"
#include "lanzil.h"

int main(int argc, char** argv) {
  IniciaAritmetica();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  TAplicacion Aplicacion(argc, argv);
  PreparaAplicacion(Aplicacion);
  return RUN_ALL_TESTS();
}
