#include "lienzo.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <cstdlib>

namespace {

QPen PenDe(const TPluma& Pluma) {
  if (Pluma.Ancho <= 1) {
    return QPen(QColor(RgbDeColor(Pluma.Color)), 1);
  }
  // Wide pens have round ends and joins.
  return QPen(QColor(RgbDeColor(Pluma.Color)), Pluma.Ancho, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
}

}  // namespace

void TrazaLinea(QImage& Mapa, QPoint Desde, QPoint Hasta, const TPluma& Pluma) {
  QPainter Pintor(&Mapa);
  Pintor.setRenderHint(QPainter::Antialiasing, false);
  Pintor.setPen(PenDe(Pluma));
  if (Pluma.Ancho <= 1) {
    // Pixel by pixel from the first end, leaving out the last: Qt's own thin
    // line leaves out whichever end comes later in its drawing order.
    QPolygon Puntos;
    const int dx = std::abs(Hasta.x() - Desde.x()), sx = Desde.x() < Hasta.x() ? 1 : -1;
    const int dy = -std::abs(Hasta.y() - Desde.y()), sy = Desde.y() < Hasta.y() ? 1 : -1;
    int x = Desde.x(), y = Desde.y(), Error = dx + dy;
    while (QPoint(x, y) != Hasta) {
      Puntos << QPoint(x, y);
      const int Doble = 2 * Error;
      if (Doble >= dy) {
        Error += dy;
        x += sx;
      }
      if (Doble <= dx) {
        Error += dx;
        y += sy;
      }
    }
    Pintor.drawPoints(Puntos);
  } else {
    // Qt puts a point of whole coordinates on a pixel's top-left corner: a
    // wide stroke through it would lean half a pixel up and left of the
    // needle's path. Through the pixel's centre it lies on it, an odd width
    // evenly on both sides.
    const QPointF Centro(0.5, 0.5);
    Pintor.drawLine(QPointF(Desde) + Centro, QPointF(Hasta) + Centro);
  }
}

void TrazaRectangulo(QImage& Mapa, QRect Rectangulo, const TPluma& Pluma, TColor Brocha) {
  const QRect Normal = Rectangulo.normalized();
  if (Normal.isEmpty()) return;
  QPainter Pintor(&Mapa);
  Pintor.setRenderHint(QPainter::Antialiasing, false);
  Pintor.fillRect(Normal, QColor(RgbDeColor(Brocha)));
  // Qt's outline of a rectangle w x h covers w + 1 x h + 1 pixels.
  const QRect Contorno = Normal.adjusted(0, 0, -1, -1);
  Pintor.setBrush(Qt::NoBrush);
  if (Pluma.Ancho <= 1) {
    Pintor.setPen(QPen(QColor(RgbDeColor(Pluma.Color)), 1));
    Pintor.drawRect(Contorno);
  } else {
    // A wide outline is centred on the outermost pixels, as a wide line is.
    Pintor.setPen(PenDe(Pluma));
    Pintor.drawRect(QRectF(Contorno).translated(0.5, 0.5));
  }
}

void TLienzo::LineaA(int X, int Y) {
  TrazaLinea(Superficie.Lienzo(), Posicion, QPoint(X, Y), Pluma);
  Posicion = QPoint(X, Y);
  Superficie.Repinta();
}

void TLienzo::Rectangulo(int X1, int Y1, int X2, int Y2) {
  TrazaRectangulo(Superficie.Lienzo(), QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)), Pluma,
                  ColorBrocha());
  Superficie.Repinta();
}
