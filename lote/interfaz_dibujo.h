#pragma once
// What the drawing module gives the program. The pictures need Qt's GUI and SVG
// libraries, which take longer to load than a short run takes to count, so they
// live in a module of their own that the program loads only when a picture is
// asked for (modulo_dibujo.h). Both sides are built together, from this header;
// the version only guards against a module left behind by another build.
#include <cstdint>
#include <string>
#include <vector>

#include "bloques.h"
#include "formato.h"
#include "recorrido.h"

inline constexpr int VersionInterfazDibujo = 3;

// How a drawing went: drawn, not drawn, or not drawn because no thread could be
// made for it (a raster picture needs one: see the module).
enum class ResultadoDibujo { Hecho, Fallo, SinHilos, SinMemoria };

struct InterfazDibujo {
  int Version;
  // Makes the drawing's application, always offscreen: the pictures need fonts
  // and a paint device, but no display. Called once, before any throw.
  void (*Prepara)(const char* Programa);
  // Each draws its picture into Datos, whole (Hecho), or says why not; an
  // allocation failure may also come out as std::bad_alloc.
  ResultadoDibujo (*Curva)(std::string& Datos, FormatoCurva Formato, const std::vector<Hito>& Curva,
                           int32_t Tiradas, const MedidasAguja& Medidas);
  ResultadoDibujo (*Histograma)(std::string& Datos, FormatoCurva Formato, int32_t Tiradas,
                                const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);
  // Ends the application that Prepara made.
  void (*Termina)();
};

// The module's one exported symbol.
#define LANZIL_SIMBOLO_DIBUJO "LanzilInterfazDibujo"
extern "C" const InterfazDibujo* LanzilInterfazDibujo();
