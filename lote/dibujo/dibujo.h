#pragma once
// What the tool's pictures share: the writing of a drawing in either format, and
// the pieces their labels are made of.
#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QPainter>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "formato.h"

// Pi's line is drawn solid in this colour, without smoothing, so it can be found
// again in the pictures.
inline const QColor ColorPi{200, 0, 0};

// Draws a picture of the given size into Destino in the given format; the title and
// the description go into an SVG's own fields. Needs a QGuiApplication.
bool EscribeDibujo(QIODevice& Destino, FormatoCurva Formato, QSize Tamano, const QString& Titulo,
                   const QString& Descripcion, const std::function<void(QPainter&)>& Dibuja);

// The labels' face, the same on every machine that has the project's fonts.
QFont LetraDibujo(int Pixeles = 14);

// Decimal comma, as the pictures' readers write numbers.
QString Coma(double x, int Decimales);

// "1 tirada de la aguja", "1000 tiradas de la aguja".
QString TextoTiradas(int32_t Tiradas);
