#pragma once
// The picture of repeated experiments: the histogram of their estimates with the
// normal curve of the theoretical spread over it, pi and the estimates' mean marked.
#include <QColor>
#include <QIODevice>
#include <QPainter>
#include <QSize>
#include <vector>

#include "clases.h"
#include "dibujo.h"
#include "experimentos.h"

inline constexpr QSize TamanoHistograma{1200, 800};
// The bars are filled solid in this colour, without smoothing, so that they can be
// found again in the picture.
inline const QColor ColorBarras{120, 160, 220};
inline const QColor ColorNormal{0, 120, 0};

void DibujaHistograma(QPainter& Pintor, QSize Tamano, int32_t Tiradas,
                      const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);

bool EscribeHistograma(QIODevice& Destino, FormatoCurva Formato, int32_t Tiradas,
                       const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen);
