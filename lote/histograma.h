#pragma once
// The picture of repeated experiments: the histogram of their estimates with the
// normal curve of the theoretical spread over it, pi and the estimates' mean marked.
#include <QColor>
#include <QIODevice>
#include <QPainter>
#include <QSize>
#include <vector>

#include "bloques.h"
#include "dibujo.h"

inline constexpr QSize TamanoHistograma{1200, 800};
// The bars are filled solid in this colour, without smoothing, so that they can be
// found again in the picture.
inline const QColor ColorBarras{120, 160, 220};
inline const QColor ColorNormal{0, 120, 0};

// The bars: the estimates from Desde on, in bars Ancho wide. The axis spans pi plus
// and minus five theoretical deviations, no lower than 2 (no estimate is), so that
// the normal curve shows whole; the estimates beyond it are counted in Fuera.
struct Clases {
  double Desde = 0;
  double Ancho = 0;
  std::vector<int64_t> Cuentas;
  int64_t Fuera = 0;
};

Clases ClasesDe(int32_t Tiradas, const FrecuenciaCortes& Frecuencia, int64_t Estimaciones);

void DibujaHistograma(QPainter& Pintor, QSize Tamano, int32_t Tiradas,
                      const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);

bool EscribeHistograma(QIODevice& Destino, FormatoCurva Formato, int32_t Tiradas,
                       const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);
