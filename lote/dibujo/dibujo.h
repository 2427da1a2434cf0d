#pragma once
// lanzil-lote's pictures in either format, from their one layout (estadistica/
// dibujos.h): SVG from the SVG writer, PNG drawn by the raster backend
// (lienzo_pintor.h).
#include <QIODevice>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dibujos.h"
#include "formato.h"
#include "leyenda.h"
#include "lienzo_pintor.h"

inline constexpr QSize TamanoCurva{AnchoCurva, AltoCurva};
inline constexpr QSize TamanoHistograma{AnchoHistograma, AltoHistograma};

// A picture of the given size into Destino: an SVG document with the given title
// and description, or a PNG on white. Dibuja lays it out on the backend it is
// given. Needs a QGuiApplication for PNG.
bool EscribeDibujo(QIODevice& Destino, FormatoCurva Formato, QSize Tamano,
                   const std::string& Titulo, const std::string& Descripcion,
                   const std::function<void(Lienzo&)>& Dibuja);

bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas, const MedidasAguja& Medidas = {});

bool EscribeHistograma(QIODevice& Destino, FormatoCurva Formato, int32_t Tiradas,
                       const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);
