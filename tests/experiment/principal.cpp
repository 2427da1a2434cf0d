// Test entry: the arithmetic environment is set before any test runs, as the
// program does at start.
#include <gtest/gtest.h>

#include "extended.h"

int main(int argc, char** argv) {
  IniciaAritmetica();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
