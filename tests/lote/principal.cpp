// Test entry: the arithmetic environment first, as every entry point does, and a
// GUI application for reading the pictures back (offscreen under CTest).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "extended.h"

int main(int argc, char** argv) {
  IniciaAritmetica();
  // Test discovery runs this too, without CTest's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication aplicacion(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
