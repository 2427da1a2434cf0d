/*
 * Carries out the canvas's drawing calls with a QPainter. Each shape sets the smoothing, pen or
 * brush it depends on, so it does not matter which shape came before; only a clip lasts across
 * calls, from Recorta to FinRecorte. Texts are drawn and measured with the same font, so a layout
 * can rely on the widths it asks for.
 */
#include "lienzo_pintor.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <QString>
#include <cmath>

namespace {

QFont Letra(double Pixeles) {
  // Rounds to whole pixels, 14.6 to 15, and never below 1, because Qt refuses a pixel size of
  // zero.
  return LetraDibujo(std::max(1, static_cast<int>(std::lround(Pixeles))));
}

QPolygonF Poligonal(const std::vector<PuntoDibujo>& Puntos) {
  QPolygonF r;
  r.reserve(static_cast<qsizetype>(Puntos.size()));
  for (const PuntoDibujo& p : Puntos) r << QPointF(p.X, p.Y);
  return r;
}

}  // namespace

QFont LetraDibujo(int Pixeles) {
  QFont letra(QStringLiteral("DejaVu Sans"));
  // A size in pixels, unlike one in points, does not depend on the device's resolution.
  letra.setPixelSize(Pixeles);
  return letra;
}

void LienzoPintor::Linea(PuntoDibujo a, PuntoDibujo b, Color c, double g, bool Nitida, bool Rayas) {
  Pintor.setRenderHint(QPainter::Antialiasing, !Nitida);
  // Qt's dashes are 4 widths on and 2 off, as the SVG's.
  Pintor.setPen(QPen(ColorQt(c), g, Rayas ? Qt::DashLine : Qt::SolidLine));
  Pintor.drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
}

void LienzoPintor::Rectangulo(double x, double y, double w, double h, Color c) {
  Pintor.setRenderHint(QPainter::Antialiasing, false);
  Pintor.setPen(Qt::NoPen);
  Pintor.setBrush(ColorQt(c));
  Pintor.drawRect(QRectF(x, y, w, h));
}

void LienzoPintor::Marco(double x, double y, double w, double h, Color Trazo, Color Relleno) {
  Pintor.setRenderHint(QPainter::Antialiasing, false);
  Pintor.setPen(QPen(ColorQt(Trazo), 1));
  // With Relleno.A at zero only the outline is drawn, and what lies beneath stays visible.
  if (Relleno.A)
    Pintor.setBrush(ColorQt(Relleno));
  else
    Pintor.setBrush(Qt::NoBrush);
  Pintor.drawRect(QRectF(x, y, w, h));
}

void LienzoPintor::Polilinea(const std::vector<PuntoDibujo>& p, Color c, double g) {
  Pintor.setRenderHint(QPainter::Antialiasing, true);
  Pintor.setPen(QPen(ColorQt(c), g));
  Pintor.setBrush(Qt::NoBrush);
  Pintor.drawPolyline(Poligonal(p));
}

void LienzoPintor::Poligono(const std::vector<PuntoDibujo>& p, Color c) {
  Pintor.setRenderHint(QPainter::Antialiasing, true);
  Pintor.setPen(Qt::NoPen);
  Pintor.setBrush(ColorQt(c));
  Pintor.drawPolygon(Poligonal(p));
}

void LienzoPintor::Circulo(PuntoDibujo c, double r, Color Relleno) {
  Pintor.setRenderHint(QPainter::Antialiasing, true);
  Pintor.setPen(Qt::NoPen);
  Pintor.setBrush(ColorQt(Relleno));
  Pintor.drawEllipse(QPointF(c.X, c.Y), r, r);
}

void LienzoPintor::Segmentos(std::span<const PuntoDibujo> p, Color c, double g) {
  QList<QLineF> lineas;
  lineas.reserve(static_cast<qsizetype>(p.size() / 2));
  // Each pair of points is one separate line; an odd last point is left out, so 5 points give 2
  // lines. Adding to i, instead of subtracting from the unsigned size, keeps an empty span from
  // wrapping round.
  for (size_t i = 0; i + 2 <= p.size(); i += 2)
    lineas.append(QLineF(p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y));
  Pintor.setRenderHint(QPainter::Antialiasing, true);
  // Flat ends stop at the points; Qt's default square ones would run half a width past them.
  Pintor.setPen(QPen(ColorQt(c), g, Qt::SolidLine, Qt::FlatCap));
  Pintor.drawLines(lineas);
}

void LienzoPintor::Cuadros(std::span<const PuntoDibujo> p, double Lado, Color c) {
  Pintor.setRenderHint(QPainter::Antialiasing, false);
  for (const PuntoDibujo& q : p)
    Pintor.fillRect(QRectF(q.X - Lado / 2, q.Y - Lado / 2, Lado, Lado), ColorQt(c));
}

void LienzoPintor::Texto(double x, double y, const std::string& t, double Pixeles, Anclaje a,
                         double Giro, Color Tono) {
  const QString texto = QString::fromStdString(t);
  const QFont letra = Letra(Pixeles);
  const double ancho = QFontMetricsF(letra).horizontalAdvance(texto);
  // The shift from the anchor to the text's left end: for a width of 80 it is 0, -40 or -80.
  const double desde = a == Anclaje::Inicio ? 0 : a == Anclaje::Centro ? -ancho / 2 : -ancho;
  Pintor.setFont(letra);
  Pintor.setPen(ColorQt(Tono));
  if (Giro == 0) {
    Pintor.drawText(QPointF(x + desde, y), texto);
    return;
  }
  Pintor.save();
  // The anchor becomes the origin, so the text turns about it. Qt turns clockwise for positive
  // angles, hence the minus: a positive Giro turns the other way.
  Pintor.translate(x, y);
  Pintor.rotate(-Giro);
  Pintor.drawText(QPointF(desde, 0), texto);
  Pintor.restore();
}

void LienzoPintor::Recorta(double x, double y, double w, double h) {
  // This save stays open until FinRecorte, so the two must be called in pairs. The new clip
  // replaces an earlier one and does not intersect with it.
  Pintor.save();
  Pintor.setClipRect(QRectF(x, y, w, h));
}

void LienzoPintor::FinRecorte() {
  Pintor.restore();
}

double LienzoPintor::AnchoDe(const std::string& t, double Pixeles) const {
  return QFontMetricsF(Letra(Pixeles)).horizontalAdvance(QString::fromStdString(t));
}
