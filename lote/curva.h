#pragma once
// The picture of a run: the estimate against the number of throws on a
// logarithmic axis from 1 to the run's count, with pi and the 95% band.
#include <QColor>
#include <QIODevice>
#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "dibujo.h"
#include "recorrido.h"

inline constexpr QSize TamanoCurva{1200, 800};
// The vertical axis spans these values of the estimate; what lies beyond is cut off.
inline constexpr double EstimacionMinima = 2.0;
inline constexpr double EstimacionMaxima = 4.4;
inline const QColor ColorEstimacion{0, 0, 255};

void DibujaCurva(QPainter& Pintor, QSize Tamano, const std::vector<Hito>& Curva, int32_t Tiradas);

// Draws the picture into Destino in the given format. Needs a QGuiApplication.
bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas);
