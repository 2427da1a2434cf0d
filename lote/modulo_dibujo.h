#pragma once
// Finds and loads the drawing module: from the program's own folder, the path
// that the install layout puts between the programs and the module
// (LANZIL_DIBUJO_RELATIVO, set by the build; the build tree keeps the same layout),
// so that a copy installed under any prefix finds its own module and no other.
// POSIX.
#include <string>

#include "interfaz_dibujo.h"

struct CargaDibujo {
  const InterfazDibujo* Interfaz = nullptr;  // null when it could not be loaded
  std::string Fallo;                         // then why, in a sentence
};

// Where the module should be, beside the running program; empty when the
// program's own path cannot be known.
std::string RutaModuloDibujo();

// Loads it once; every later call gives the same.
CargaDibujo CargaModuloDibujo();
