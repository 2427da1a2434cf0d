/*
 * Draws a run's estimates against its number of throws, with a logarithmic horizontal axis.
 * DibujaCurva builds one Ejes from the picture's size and the count, and the frame, the curve and
 * the legend all take their places from it. Each Hito with crossings goes through BandaDe for its
 * estimate and band edges, then through Ejes to become points. Later strokes cover earlier ones,
 * so the order matters: grid, band, pi, estimate, legend. EscribeCurva hands this drawing to
 * EscribeDibujo as a callback.
 */
#include "curva.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "banda.h"
#include "textos.h"

namespace {

// "1", "10", then 10 with a superscript exponent.
QString EtiquetaPotencia(int Exponente) {
  if (Exponente == 0) return QStringLiteral("1");
  if (Exponente == 1) return QStringLiteral("10");
  // Indexed by digit value, so the exponent must not be negative: a minus sign has no digit value.
  // Going digit by digit, an exponent of two digits works too.
  static const QString volados[] = {QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"),
                                    QStringLiteral("³"), QStringLiteral("⁴"), QStringLiteral("⁵"),
                                    QStringLiteral("⁶"), QStringLiteral("⁷"), QStringLiteral("⁸"),
                                    QStringLiteral("⁹")};
  QString r = QStringLiteral("10");
  for (QChar c : QString::number(Exponente)) r += volados[c.digitValue()];
  return r;
}

// Places throws and estimates on the drawing area.
struct Ejes {
  QRectF Area;
  double DecadasX;  // log10 of the right end of the axis

  // Needs at least one throw, which lands on the left edge. With TamanoCurva the area starts at
  // 100 and is 1060 wide, so in a run of 1000000 throws (six decades) 1000 throws lie at 100 + 3/6
  // * 1060 = 630.
  double X(double Tiradas) const {
    return Area.left() + std::log10(Tiradas) / DecadasX * Area.width();
  }
  // Pixels grow downwards, hence the subtraction from the bottom. With TamanoCurva the bottom is
  // 720 and the height 660, so 3.2 gives 720 - 1.2/2.4 * 660 = 390.
  double Y(double Estimacion) const {
    // Kept near the area, so that nothing far off reaches the file.
    const double v = std::clamp(Estimacion, EstimacionMinima - 1, EstimacionMaxima + 1);
    return Area.bottom() -
           (v - EstimacionMinima) / (EstimacionMaxima - EstimacionMinima) * Area.height();
  }
};

void DibujaMarco(QPainter& p, const Ejes& e, int32_t Tiradas) {
  const QRectF& a = e.Area;
  const QFontMetricsF medida(p.font());
  p.setRenderHint(QPainter::Antialiasing, false);

  // Grid and labels of the throws' axis: every power of ten up to the count.
  for (int k = 0; k <= static_cast<int>(std::floor(e.DecadasX + 1e-9)); ++k) {
    // Only whole decades get a line: 5000 throws make about 3.7 decades, so k runs from 0 to 3 and
    // the last label is 10³, short of the right edge.
    const double x = e.X(std::pow(10.0, k));
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    p.setPen(Qt::black);
    p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + 5));
    const QString t = EtiquetaPotencia(k);
    p.drawText(QPointF(x - medida.horizontalAdvance(t) / 2, a.bottom() + 8 + medida.ascent()), t);
  }
  // Each value comes from its index, so rounding errors do not add up, and the 1e-9 keeps the last
  // line, 4.4 at i = 12, if the sum rounds slightly above the limit.
  for (int i = 0; EstimacionMinima + 0.2 * i <= EstimacionMaxima + 1e-9; ++i) {
    const double v = EstimacionMinima + 0.2 * i;
    const double y = e.Y(v);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    p.setPen(Qt::black);
    p.drawLine(QPointF(a.left() - 5, y), QPointF(a.left(), y));
    const QString t = Coma(v, 1);
    p.drawText(QPointF(a.left() - 9 - medida.horizontalAdvance(t), y + medida.ascent() / 2 - 1), t);
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(a);

  const QString eje = QStringLiteral("Número de tiradas");
  p.drawText(QPointF(a.center().x() - medida.horizontalAdvance(eje) / 2,
                     a.bottom() + 16 + 2 * medida.height()),
             eje);
  // After the turn the text runs upwards, so minus half its width along x centres it on the axis's
  // height. The restore puts the title below back on unturned coordinates.
  p.save();
  p.translate(a.left() - 58, a.center().y());
  p.rotate(-90);
  const QString vertical = QStringLiteral("Valor de PI actual");
  p.drawText(QPointF(-medida.horizontalAdvance(vertical) / 2, 0), vertical);
  p.restore();

  const QFont normal = p.font();
  QFont grande = normal;
  // Whole-number arithmetic on a size in pixels; Qt gives -1 here for a font set in points.
  grande.setPixelSize(normal.pixelSize() * 4 / 3);
  p.setFont(grande);
  const QString titulo = QStringLiteral("Lanzil: el valor de π tras %1").arg(TextoTiradas(Tiradas));
  p.drawText(QPointF(a.left(), a.top() - 18), titulo);
  p.setFont(normal);
}

void DibujaLeyenda(QPainter& p, const Ejes& e) {
  const QFontMetricsF medida(p.font());
  struct Renglon {
    QString Texto;
    QColor Color;
    bool Relleno;
  };
  const Renglon renglones[] = {
      {QStringLiteral("Estimación: 2·tiradas/cortes"), ColorEstimacion, false},
      {QStringLiteral("Banda del 95 % (método delta)"), QColor(0, 0, 255, 60), true},
      {QStringLiteral("π = 3,14159265358979…"), ColorPi, false}};
  // The widest text sets the box: 50 before it for the sample and 10 after it make ancho + 60,
  // which leaves the box 12 inside the area's right edge. The 3 in its height is the number of
  // entries above.
  double ancho = 0;
  for (const Renglon& r : renglones) ancho = std::max(ancho, medida.horizontalAdvance(r.Texto));
  const double alto = medida.height() + 6;
  const QRectF caja(e.Area.right() - ancho - 72, e.Area.top() + 12, ancho + 60, 3 * alto + 12);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  double y = caja.top() + 6 + alto / 2;
  for (const Renglon& r : renglones) {
    if (r.Relleno) {
      p.setPen(Qt::NoPen);
      p.setBrush(r.Color);
      p.drawRect(QRectF(caja.left() + 10, y - 6, 30, 12));
    } else {
      p.setPen(QPen(r.Color, 2));
      p.drawLine(QPointF(caja.left() + 10, y), QPointF(caja.left() + 40, y));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(caja.left() + 50, y + medida.ascent() / 2 - 1), r.Texto);
    y += alto;
  }
}

}  // namespace

void DibujaCurva(QPainter& p, QSize Tamano, const std::vector<Hito>& Curva, int32_t Tiradas) {
  p.fillRect(QRect(QPoint(0, 0), Tamano), Qt::white);
  p.setFont(LetraDibujo());

  // At least one decade, so that a run of a few throws still has an axis.
  const Ejes e{QRectF(100, 60, Tamano.width() - 140, Tamano.height() - 140),
               std::max(1.0, std::log10(static_cast<double>(Tiradas)))};
  DibujaMarco(p, e, Tiradas);

  // Only the counts with a crossing have an estimate.
  QPolygonF estimacion, alto, bajo;
  for (const Hito& h : Curva) {
    if (h.Cortes == 0) continue;
    const Banda95 b = BandaDe(h.Tiradas, h.Cortes);
    const double x = e.X(h.Tiradas);
    estimacion << QPointF(x, e.Y(static_cast<double>(b.Estimacion)));
    alto << QPointF(x, e.Y(static_cast<double>(b.Alto)));
    // Prepended, so that the lower edge runs right to left and alto + bajo goes round the band as
    // one outline; appended, the outline would cross itself.
    bajo.prepend(QPointF(x, e.Y(static_cast<double>(b.Bajo))));
  }

  p.save();
  // Cuts off estimates beyond the axis, and the inset of one pixel keeps the strokes from painting
  // over the frame.
  p.setClipRect(e.Area.adjusted(1, 1, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 255, 60));
  p.drawPolygon(alto + bajo);

  // Pi: solid, unsmoothed, on a whole pixel row.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ColorPi, 2));
  const double yPi = std::round(e.Y(std::numbers::pi));
  p.drawLine(QPointF(e.Area.left(), yPi), QPointF(e.Area.right(), yPi));

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(ColorEstimacion, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(estimacion);
  p.setBrush(ColorEstimacion);
  // The dots also make a lone point visible, since a polyline needs two.
  for (const QPointF& punto : estimacion) p.drawEllipse(punto, 3, 3);
  p.restore();

  DibujaLeyenda(p, e);
}

// TamanoCurva goes both to EscribeDibujo and to the drawing, so the two must change together.
bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas) {
  return EscribeDibujo(Destino, Formato, TamanoCurva,
                       QStringLiteral("Lanzil: el valor de π frente al número de tiradas"),
                       QStringLiteral("Estimación de π tras %1").arg(TextoTiradas(Tiradas)),
                       [&](QPainter& p) { DibujaCurva(p, TamanoCurva, Curva, Tiradas); });
}
