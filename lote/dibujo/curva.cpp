/*
 * Lays out a run's picture as two stacked panels over one logarithmic scale of throws.
 * EscribeCurva passes DibujaCurva to EscribeDibujo as a callback; DibujaCurva paints the
 * background, sets the font that the text measures rely on, works out both scales and calls the
 * panels. Each panel draws its frame and grid, turns the run's figures into point lists, paints
 * them under a clip and ends with the legend, so the order of the calls is the stacking order. The
 * scale structs only turn values into pixels and touch no painter.
 */
#include "curva.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "banda.h"
#include "calculo.h"
#include "experimentos.h"
#include "hitos.h"
#include "informe.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

// The band of a run's figures, for its needle.
Banda95 BandaDeHito(const Hito& h, const MedidasAguja& m) {
  // Both panels take their band from here, so the band above and the half-width below come from
  // the same figures.
  return BandaAguja(h.Tiradas, h.Cortes, LineasDeLaEstimacion(h, m), m.Longitud, m.Separacion);
}

QString TextoEstimacion(const MedidasAguja& m) {
  if (m.EsLaDeLaSemilla()) return QStringLiteral("Estimación: 2·tiradas/cortes");
  // One throw of a long needle can cross several lines, so its formula names the lines crossed
  // instead of the cuts.
  return m.EsLarga() ? QStringLiteral("Estimación: 2·L·tiradas/(D·líneas cruzadas)")
                     : QStringLiteral("Estimación: 2·L·tiradas/(D·cortes)");
}

// The law's line: 1.96 times the spread of one throw's estimate, over sqrt(N).
QString TextoTeorico(const MedidasAguja& m) {
  // The fixed figure is the delta method's spread of one throw for a needle as long as the gap
  // between lines: π·√(π/2 − 1) ≈ 2.3735.
  if (m.EsLaDeLaSemilla()) return QStringLiteral("Teórico: 1,96 · 2,37/√N");
  return QStringLiteral("Teórico: 1,96 · %1/√N")
      .arg(Coma(DesviacionTeoricaAguja(1, m.Longitud, m.Separacion), 2));
}

// "1", "10", then 10 with a superscript exponent, negative ones too.
QString EtiquetaPotencia(int Exponente) {
  if (Exponente == 0) return QStringLiteral("1");
  if (Exponente == 1) return QStringLiteral("10");
  static const QString volados[] = {QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"),
                                    QStringLiteral("³"), QStringLiteral("⁴"), QStringLiteral("⁵"),
                                    QStringLiteral("⁶"), QStringLiteral("⁷"), QStringLiteral("⁸"),
                                    QStringLiteral("⁹")};
  QString r = QStringLiteral("10");
  if (Exponente < 0) r += QStringLiteral("⁻");
  // The sign is already written, so only the digits of the absolute value are looked up: -12
  // becomes 10⁻¹².
  for (QChar c : QString::number(std::abs(Exponente))) r += volados[c.digitValue()];
  return r;
}

// Places throws on either panel's logarithmic axis.
struct EjeTiradas {
  QRectF Area;
  // A divisor in X, so it must be above zero; DibujaCurva keeps it at 1 or more.
  double DecadasX;  // log10 of the right end of the axis

  // Needs at least one throw, as the logarithm of 0 has no place on the axis. With six decades, 1
  // falls on the left edge, 1000 in the middle and 1000000 on the right edge.
  double X(double Tiradas) const {
    return Area.left() + std::log10(Tiradas) / DecadasX * Area.width();
  }
};

// The upper panel: estimates on a linear axis.
struct Ejes : EjeTiradas {
  double Y(double Estimacion) const {
    // Kept near the area, so that nothing far off reaches the file.
    const double v = std::clamp(Estimacion, EstimacionMinima - 1, EstimacionMaxima + 1);
    // Pixel rows grow downwards, so the height is taken from the bottom: 3.2, halfway between 2.0
    // and 4.4, lands at mid-height. The clamp to 1.0 and 5.4 still lets a line leave the area,
    // where the panel's clip cuts it.
    return Area.bottom() -
           (v - EstimacionMinima) / (EstimacionMaxima - EstimacionMinima) * Area.height();
  }
};

// The lower panel: distances on a logarithmic axis from 10^Baja to 10^Alta.
struct EjesError : EjeTiradas {
  // Whole exponents of ten at the bottom and the top; Baja must be less than Alta, since Y divides
  // by their difference.
  int Baja, Alta;

  double Y(double Distancia) const {
    // A distance of 0, or one far below the axis, sits just under its bottom.
    const double d = std::clamp(std::log10(std::max(Distancia, 1e-300)), Baja - 0.05, Alta + 0.05);
    // On an axis from -3 to 1, a distance of 0.1 has logarithm -1 and sits at (-1 + 3) / 4,
    // halfway up. A distance of 0 is first raised to 1e-300, which avoids an infinite logarithm,
    // and then clamped to -3.05.
    return Area.bottom() - (d - Baja) / (Alta - Baja) * Area.height();
  }
};

// One horizontal grid line with a 5-pixel tick outside the frame. The label is set flush right
// against the tick by its measured width, and its baseline is lowered by about half the ascent to
// centre it on the line.
void DibujaRejilla(QPainter& p, const QRectF& a, double y, const QString& Etiqueta) {
  const QFontMetricsF medida(p.font());
  p.setPen(QPen(QColor(220, 220, 220), 1));
  p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
  p.setPen(Qt::black);
  p.drawLine(QPointF(a.left() - 5, y), QPointF(a.left(), y));
  p.drawText(
      QPointF(a.left() - 9 - medida.horizontalAdvance(Etiqueta), y + medida.ascent() / 2 - 1),
      Etiqueta);
}

// The throws' axis, the frame and the captions of one panel.
void DibujaMarco(QPainter& p, const EjeTiradas& e, const QString& Vertical, const QString& Titulo) {
  const QRectF& a = e.Area;
  const QFontMetricsF medida(p.font());
  p.setRenderHint(QPainter::Antialiasing, false);

  // Grid and labels of the throws' axis: every power of ten up to the count.
  for (int k = 0; k <= static_cast<int>(std::floor(e.DecadasX + 1e-9)); ++k) {
    // The small addend in the loop's bound keeps the last power of ten when the logarithm comes
    // out a hair under a whole number. For 5000 throws, 3.70 decades, the labels stop at 10³.
    const double x = e.X(std::pow(10.0, k));
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    p.setPen(Qt::black);
    p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + 5));
    const QString t = EtiquetaPotencia(k);
    p.drawText(QPointF(x - medida.horizontalAdvance(t) / 2, a.bottom() + 8 + medida.ascent()), t);
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(a);

  const QString eje = QStringLiteral("Número de tiradas");
  p.drawText(QPointF(a.center().x() - medida.horizontalAdvance(eje) / 2,
                     a.bottom() + 16 + 2 * medida.height()),
             eje);
  // The origin moves to the middle of the left side and turns, so the text reads upwards and half
  // its width centres it. The restore undoes the turn for what follows.
  p.save();
  p.translate(a.left() - 62, a.center().y());
  p.rotate(-90);
  p.drawText(QPointF(-medida.horizontalAdvance(Vertical) / 2, 0), Vertical);
  p.restore();

  // The title is a third larger, 20 pixels for a font of 15. The old font has to come back,
  // because the grid labels and the legend measure and draw with the painter's current one.
  const QFont normal = p.font();
  p.setFont(LetraDibujo(normal.pixelSize() * 4 / 3));
  p.drawText(QPointF(a.left(), a.top() - 18), Titulo);
  p.setFont(normal);
}

// How a legend row shows its colour: a solid stroke, a filled box or a dashed stroke.
enum class Marca { Linea, Relleno, Rayas };
struct Renglon {
  QString Texto;
  QColor Color;
  Marca Forma;
};

// The box takes its width from the longest text: 50 pixels before the text for the sample and 10
// after it. With a text of 200 pixels it is 260 wide and starts 272 left of the area's right edge,
// which leaves a margin of 12. Its white fill hides the curves below, so it must be drawn after
// them.
void DibujaLeyenda(QPainter& p, const QRectF& Area, const std::vector<Renglon>& Renglones) {
  const QFontMetricsF medida(p.font());
  double ancho = 0;
  for (const Renglon& r : Renglones) ancho = std::max(ancho, medida.horizontalAdvance(r.Texto));
  const double alto = medida.height() + 6;
  const QRectF caja(Area.right() - ancho - 72, Area.top() + 12, ancho + 60,
                    Renglones.size() * alto + 12);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  // The centre of the first row; the 12 pixels added to the box's height are 6 above the rows and
  // 6 below.
  double y = caja.top() + 6 + alto / 2;
  for (const Renglon& r : Renglones) {
    if (r.Forma == Marca::Relleno) {
      p.setPen(Qt::NoPen);
      p.setBrush(r.Color);
      p.drawRect(QRectF(caja.left() + 10, y - 6, 30, 12));
    } else {
      p.setPen(QPen(r.Color, 2, r.Forma == Marca::Rayas ? Qt::DashLine : Qt::SolidLine));
      p.drawLine(QPointF(caja.left() + 10, y), QPointF(caja.left() + 40, y));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(caja.left() + 50, y + medida.ascent() / 2 - 1), r.Texto);
    y += alto;
  }
}

void PanelEstimacion(QPainter& p, const Ejes& e, const std::vector<Hito>& Curva, int32_t Tiradas,
                     const MedidasAguja& m) {
  DibujaMarco(p, e, QStringLiteral("Valor de PI actual"),
              QStringLiteral("Lanzil: el valor de π tras %1").arg(TextoTiradas(Tiradas)));
  // Each value is worked out from i and not by repeated adding, so errors do not pile up; the
  // tolerance keeps the last of the 13 lines, at 4.4.
  for (int i = 0; EstimacionMinima + 0.2 * i <= EstimacionMaxima + 1e-9; ++i) {
    const double v = EstimacionMinima + 0.2 * i;
    DibujaRejilla(p, e.Area, e.Y(v), Coma(v, 1));
  }

  // Only the counts with a crossing have an estimate; the dots mark the counts of
  // the table, 1, 2, 5, 10, ...
  const std::vector<int32_t> redondos = HitosDe(Tiradas);
  QPolygonF estimacion, alto, bajo, puntos;
  for (const Hito& h : Curva) {
    if (h.Cortes == 0) continue;
    const Banda95 b = BandaDeHito(h, m);
    const double x = e.X(h.Tiradas);
    estimacion << QPointF(x, e.Y(static_cast<double>(b.Estimacion)));
    alto << QPointF(x, e.Y(static_cast<double>(b.Alto)));
    // The lower edge is gathered from right to left, so that joining it to the upper edge gives
    // one closed outline: high 1, 2, 3, then low 3, 2, 1. Appending here would make the polygon
    // cross itself.
    bajo.prepend(QPointF(x, e.Y(static_cast<double>(b.Bajo))));
    // The search needs the counts of HitosDe in ascending order.
    if (std::binary_search(redondos.begin(), redondos.end(), h.Tiradas))
      puntos << estimacion.back();
  }

  // The clip lies one pixel inside the area, so the curves do not paint over the frame. It must be
  // restored before the legend.
  p.save();
  p.setClipRect(e.Area.adjusted(1, 1, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(ColorBanda);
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
  for (const QPointF& punto : puntos) p.drawEllipse(punto, 3, 3);
  p.restore();

  DibujaLeyenda(p, e.Area,
                {{TextoEstimacion(m), ColorEstimacion, Marca::Linea},
                 {QStringLiteral("Banda del 95 % (método delta)"), ColorBanda, Marca::Relleno},
                 {QStringLiteral("π = 3,14159265358979…"), ColorPi, Marca::Linea}});
}

void PanelError(QPainter& p, const EjesError& e, const std::vector<Hito>& Curva,
                const MedidasAguja& m) {
  DibujaMarco(p, e, QStringLiteral("Distancia a π"),
              QStringLiteral("Distancia a π y semiancho de la banda del 95 %, en escala "
                             "logarítmica"));
  for (int k = e.Baja; k <= e.Alta; ++k)
    DibujaRejilla(p, e.Area, e.Y(std::pow(10.0, k)), EtiquetaPotencia(k));

  // Near pi the subtraction cancels the leading digits, so it is done in long double and narrowed
  // only afterwards.
  const long double pi = std::numbers::pi_v<long double>;
  QPolygonF distancia, semiancho;
  for (const Hito& h : Curva) {
    if (h.Cortes == 0) continue;
    const Banda95 b = BandaDeHito(h, m);
    const double x = e.X(h.Tiradas);
    distancia << QPointF(
        x, e.Y(static_cast<double>(std::fabs(static_cast<long double>(b.Estimacion) - pi))));
    semiancho << QPointF(x, e.Y(static_cast<double>((b.Alto - b.Bajo) / 2)));
  }

  p.save();
  p.setClipRect(e.Area.adjusted(1, 1, -1, -1));
  // The law itself: 1.96 sigma, sigma = 2.37/sqrt(n), a straight line falling one
  // decade every two. Solid and unsmoothed, so it can be found again in the picture.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ColorTeoria, 2));
  const double z95 = Z95Doble;
  const double fin = std::pow(10.0, e.DecadasX);
  const double sigma = DesviacionTeoricaAguja(1, m.Longitud, m.Separacion);
  // On two logarithmic axes the law is straight, so its two ends are enough. With a spread of 2.37
  // it goes from 4.65 at one throw to 0.0465 at 10000.
  p.drawLine(QPointF(e.X(1), e.Y(z95 * sigma)),
             QPointF(e.X(fin), e.Y(z95 * sigma / std::sqrt(fin))));

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(ColorSemiancho, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(semiancho);
  // The distance goes over the half-width, with a dot at each count that has an estimate, and not
  // just at the round ones as in the upper panel.
  p.setPen(QPen(ColorEstimacion, 1));
  p.drawPolyline(distancia);
  p.setBrush(ColorEstimacion);
  for (const QPointF& punto : distancia) p.drawEllipse(punto, 2, 2);
  p.restore();

  DibujaLeyenda(p, e.Area,
                {{QStringLiteral("|estimación − π|"), ColorEstimacion, Marca::Linea},
                 {QStringLiteral("Semiancho de la banda del 95 %"), ColorSemiancho, Marca::Linea},
                 {TextoTeorico(m), ColorTeoria, Marca::Linea}});
}

}  // namespace

// For 1200 × 1300 this gives a width of 1060 and a height of 561.8, from row 60 to row 621.8.
QRectF AreaEstimacion(QSize Tamano) {
  return QRectF(100, 60, Tamano.width() - 140, (Tamano.height() - 240) * 0.53);
}

// Hangs from the upper area, so a change there moves this one too. The gap of 100 pixels holds the
// upper panel's axis labels and this one's title; at 1200 × 1300 the area runs from row 721.8 to
// row 1220.
QRectF AreaError(QSize Tamano) {
  const QRectF arriba = AreaEstimacion(Tamano);
  const double alto = arriba.bottom() + 100;
  return QRectF(100, alto, Tamano.width() - 140, Tamano.height() - 80 - alto);
}

void DibujaCurva(QPainter& p, QSize Tamano, const std::vector<Hito>& Curva, int32_t Tiradas,
                 const MedidasAguja& Medidas) {
  p.fillRect(QRect(QPoint(0, 0), Tamano), Qt::white);
  p.setFont(LetraDibujo());

  // At least one decade, so that a run of a few throws still has an axis.
  const double decadas = std::max(1.0, std::log10(static_cast<double>(Tiradas)));
  PanelEstimacion(p, Ejes{{AreaEstimacion(Tamano), decadas}}, Curva, Tiradas, Medidas);

  // From 10, above every half-width from the second throw on, down to a decade
  // below the theoretical half-width at the whole count.
  const double ultima = Z95Doble *
                        DesviacionTeoricaAguja(1, Medidas.Longitud, Medidas.Separacion) /
                        std::sqrt(std::pow(10.0, decadas));
  // With a spread of 2.37 and a million throws the last half-width is 0.00465, whose logarithm,
  // -2.33, is floored to -3; one decade less puts the bottom at 10⁻⁴.
  PanelError(
      p,
      EjesError{
          {AreaError(Tamano), decadas}, static_cast<int>(std::floor(std::log10(ultima))) - 1, 1},
      Curva, Medidas);
}

// The callback holds the arguments by reference, so it is good only while this call lasts.
bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas, const MedidasAguja& Medidas) {
  return EscribeDibujo(Destino, Formato, TamanoCurva,
                       QStringLiteral("Lanzil: el valor de π frente al número de tiradas"),
                       QStringLiteral("Estimación de π tras %1").arg(TextoTiradas(Tiradas)),
                       [&](QPainter& p) { DibujaCurva(p, TamanoCurva, Curva, Tiradas, Medidas); });
}
