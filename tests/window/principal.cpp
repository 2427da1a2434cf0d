// Widget test entry: the program's own start-up on Qt's offscreen platform, the
// application object alive for every test.
#include <gtest/gtest.h>

#include "aplicacion.h"
#include "lanzil.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  auto Aplicacion = ArrancaAplicacion(argc, argv, true);
  return RUN_ALL_TESTS();
}
