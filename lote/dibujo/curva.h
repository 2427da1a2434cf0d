#pragma once
// The picture of a run in two panels over the same logarithmic axis of throws, from
// 1 to the run's count: above, the estimate with pi and the 95% band; below, on a
// logarithmic axis too, the estimate's distance to pi and the band's half-width
// beside the theoretical 1.96 * 2.37 / sqrt(n), which shows the 1/sqrt(n) law at
// every scale.
#include <QColor>
#include <QIODevice>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "dibujo.h"
#include "recorrido.h"

inline constexpr QSize TamanoCurva{1200, 1300};
QRectF AreaEstimacion(QSize Tamano);  // the upper panel's drawing area
QRectF AreaError(QSize Tamano);       // the lower one's
// The vertical axis spans these values of the estimate; what lies beyond is cut off.
inline constexpr double EstimacionMinima = 2.0;
inline constexpr double EstimacionMaxima = 4.4;
inline const QColor ColorEstimacion{0, 0, 255};
inline const QColor ColorBanda{0, 0, 255, 60};
inline const QColor ColorSemiancho{230, 120, 0};
// The theoretical line is solid and unsmoothed, as pi's.
inline const QColor ColorTeoria{0, 140, 0};

// For any needle over any floor: its estimate, band and law (the seed's by default).
void DibujaCurva(QPainter& Pintor, QSize Tamano, const std::vector<Hito>& Curva, int32_t Tiradas,
                 const MedidasAguja& Medidas = {});

// Draws the picture into Destino in the given format. Needs a QGuiApplication.
bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas, const MedidasAguja& Medidas = {});
