/*
 * Draws the histogram of many experiments' estimates and, over it, the normal curve, pi and the
 * mean. DibujaHistograma gets the classes first, since the horizontal scale comes from their outer
 * edges and the vertical one from the greatest height; the axes, title, bars, curve and legend
 * then share that one scale. Later steps cover earlier ones, so their order matters.
 * EscribeHistograma wraps the drawing in a callback for EscribeDibujo.
 */
#include "histograma.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "escala.h"
#include "textos.h"

namespace {

constexpr double Pi = std::numbers::pi;

// "1 experimento", "1000 experimentos".
QString TextoExperimentos(int64_t Cuantos) {
  return QString::number(Cuantos) +
         (Cuantos == 1 ? QStringLiteral(" experimento") : QStringLiteral(" experimentos"));
}

// Turns estimates and counts into pixels. Both methods divide, so Hasta must differ from Desde and
// Maximo must be above zero.
struct Ejes {
  QRectF Area;
  double Desde, Hasta;  // estimates at the left and right edges
  double Maximo;        // experiments at the top

  double X(double v) const { return Area.left() + (v - Desde) / (Hasta - Desde) * Area.width(); }
  double Y(double Cuenta) const { return Area.bottom() - Cuenta / Maximo * Area.height(); }
};

void DibujaMarco(QPainter& p, const Ejes& e, const Clases& c) {
  const QRectF& a = e.Area;
  const QFontMetricsF medida(p.font());
  p.setRenderHint(QPainter::Antialiasing, false);

  const double pasoX = PasoRedondo(e.Hasta - e.Desde, 8);
  // Starts at the first multiple of the step inside the axis: with a step of 0.05 and a left edge
  // at 3.02, 60.4 rounds up to 61 and the first line is at 3.05. The tolerances keep a line that
  // falls on either edge.
  for (double v = std::ceil(e.Desde / pasoX - 1e-9) * pasoX; v <= e.Hasta + pasoX * 1e-9;
       v += pasoX) {
    const double x = e.X(v);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    p.setPen(Qt::black);
    p.drawLine(QPointF(x, a.bottom()), QPointF(x, a.bottom() + 5));
    const QString t = Coma(v, DecimalesDe(pasoX));
    p.drawText(QPointF(x - medida.horizontalAdvance(t) / 2, a.bottom() + 8 + medida.ascent()), t);
  }
  // A step of at least 1 keeps two neighbouring lines from getting the same whole-number label.
  const double pasoY = std::max(1.0, PasoRedondo(e.Maximo, 6));
  for (double c = 0; c <= e.Maximo + 1e-9; c += pasoY) {
    const double y = e.Y(c);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
    p.setPen(Qt::black);
    p.drawLine(QPointF(a.left() - 5, y), QPointF(a.left(), y));
    const QString t = QString::number(static_cast<qint64>(std::llround(c)));
    p.drawText(QPointF(a.left() - 9 - medida.horizontalAdvance(t), y + medida.ascent() / 2 - 1), t);
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(a);

  const QString eje = QStringLiteral("Valor de PI estimado en cada experimento");
  p.drawText(QPointF(a.center().x() - medida.horizontalAdvance(eje) / 2,
                     a.bottom() + 16 + 2 * medida.height()),
             eje);
  // The origin moves to the left of the area and turns, so that the caption reads upwards, centred
  // on the axis.
  p.save();
  p.translate(a.left() - 58, a.center().y());
  p.rotate(-90);
  // Bars of unequal width are drawn as high as their count in a bar of the mean one.
  const double ancho = c.AnchoMedio();
  const QString vertical = QStringLiteral("Experimentos por barra de %1 de ancho")
                               .arg(Coma(ancho, DecimalesDe(ancho) + 2));
  p.drawText(QPointF(-medida.horizontalAdvance(vertical) / 2, 0), vertical);
  p.restore();
}

// Two lines of text above the area, the first in a larger font. Their baselines lie 40 and 14
// pixels over its top, within the 90 that DibujaHistograma leaves free.
void DibujaTitulo(QPainter& p, const Ejes& e, int32_t Tiradas, const ResumenBloques& r) {
  const QFont normal = p.font();
  p.setFont(LetraDibujo(normal.pixelSize() * 4 / 3));
  p.setPen(Qt::black);
  p.drawText(QPointF(e.Area.left(), e.Area.top() - 40),
             QStringLiteral("Lanzil: %1 de %2")
                 .arg(TextoExperimentos(r.Experimentos), TextoTiradas(Tiradas)));
  p.setFont(normal);
  // The sample deviation may be absent, and then a dash takes its place.
  QString linea =
      QStringLiteral("Desviación típica de las estimaciones: %1 (muestral); teórica: %2")
          .arg(r.Desviacion ? Coma(*r.Desviacion, 6) : QStringLiteral("—"),
               Coma(r.DesviacionTeorica, 6));
  // The bands are counted against the experiments that have an estimate, not against all of them.
  linea +=
      QStringLiteral(". Bandas del 95 % con π: %1 de %2").arg(r.PiEnLaBanda).arg(r.ConEstimacion);
  p.drawText(QPointF(e.Area.left(), e.Area.top() - 14), linea);
}

// Three rows are fixed; the mean, the estimates left out of the drawing and the experiments
// without cuts get a row only when there is something to tell. The rows are gathered before the
// box is measured, since their number and longest text give its size.
void DibujaLeyenda(QPainter& p, const Ejes& e, const ResumenBloques& r, const Clases& c) {
  const QFontMetricsF medida(p.font());
  enum class Marca { Relleno, Linea, Rayas, Ninguna };
  struct Renglon {
    QString Texto;
    QColor Color;
    Marca Forma;
  };
  std::vector<Renglon> renglones = {
      {QStringLiteral("Estimaciones de %1").arg(TextoExperimentos(r.ConEstimacion)), ColorBarras,
       Marca::Relleno},
      {QStringLiteral("Normal de media π y desviación %1").arg(Coma(r.DesviacionTeorica, 6)),
       ColorNormal, Marca::Linea},
      {QStringLiteral("π = 3,14159265358979…"), ColorPi, Marca::Linea}};
  if (r.Media)
    renglones.push_back({QStringLiteral("Media de las estimaciones: %1").arg(Coma(*r.Media, 8)),
                         Qt::black, Marca::Rayas});
  if (c.Fuera > 0)
    renglones.push_back(
        {QStringLiteral("Fuera del dibujo: %1").arg(c.Fuera), Qt::black, Marca::Ninguna});
  if (r.SinCortes > 0)
    renglones.push_back({QStringLiteral("Sin cortes, sin estimación: %1").arg(r.SinCortes),
                         Qt::black, Marca::Ninguna});

  double ancho = 0;
  for (const Renglon& l : renglones) ancho = std::max(ancho, medida.horizontalAdvance(l.Texto));
  const double alto = medida.height() + 6;
  const QRectF caja(e.Area.right() - ancho - 72, e.Area.top() + 12, ancho + 60,
                    renglones.size() * alto + 12);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  p.setBrush(Qt::white);
  p.drawRect(caja);
  double y = caja.top() + 6 + alto / 2;
  for (const Renglon& l : renglones) {
    switch (l.Forma) {
      case Marca::Relleno:
        p.setPen(Qt::NoPen);
        p.setBrush(l.Color);
        p.drawRect(QRectF(caja.left() + 10, y - 6, 30, 12));
        break;
      case Marca::Linea:
        p.setPen(QPen(l.Color, 2));
        p.drawLine(QPointF(caja.left() + 10, y), QPointF(caja.left() + 40, y));
        break;
      case Marca::Rayas:
        p.setPen(QPen(l.Color, 1, Qt::DashLine));
        p.drawLine(QPointF(caja.left() + 10, y), QPointF(caja.left() + 40, y));
        break;
      // No sample is drawn, but the text still starts in the same column as the others.
      case Marca::Ninguna:
        break;
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(caja.left() + 50, y + medida.ascent() / 2 - 1), l.Texto);
    y += alto;
  }
}

}  // namespace

void DibujaHistograma(QPainter& p, QSize Tamano, int32_t Tiradas,
                      const FrecuenciaCortes& Frecuencia, const ResumenBloques& r) {
  p.fillRect(QRect(QPoint(0, 0), Tamano), Qt::white);
  p.setFont(LetraDibujo());

  // Bordes holds one more value than Cuentas, as bar k lies between edges k and k + 1.
  const Clases c = ClasesDe(Tiradas, Frecuencia, r.ConEstimacion, r.Medidas);
  auto normal = [&](double x) { return AltoNormal(r, c, x); };
  const double maximo = AltoMaximo(r, c);
  const double desde = c.Bordes.front(), hasta = c.Bordes.back();
  // The top is a tenth above the greatest height, 55 for 50, so that nothing touches the frame.
  // The floor of 1 avoids a division by zero when there is nothing to draw.
  const Ejes e{QRectF(100, 90, Tamano.width() - 140, Tamano.height() - 170), desde, hasta,
               std::max(1.0, maximo * 1.1)};
  DibujaMarco(p, e, c);
  DibujaTitulo(p, e, Tiradas, r);

  p.save();
  p.setClipRect(e.Area.adjusted(1, 1, -1, -1));
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(ColorBarras);
  for (size_t k = 0; k < c.Cuentas.size(); ++k) {
    if (c.Cuentas[k] == 0) continue;
    // Neighbouring bars round the same shared edge, so no uneven gaps appear. Edges at 200.4 and
    // 212.7 become 200 and 213, and the bar is 12 wide, which leaves one pixel free; a very narrow
    // class still gets one pixel.
    const double izquierda = std::round(e.X(c.Bordes[k]));
    const double derecha = std::round(e.X(c.Bordes[k + 1]));
    const double arriba = std::round(e.Y(c.Alto(k)));
    p.drawRect(QRectF(izquierda, arriba, std::max(1.0, derecha - izquierda - 1),
                      e.Area.bottom() - arriba));
  }

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(ColorNormal, 2));
  p.setBrush(Qt::NoBrush);
  QPolygonF curva;
  // 400 short segments across the whole axis, each point worked out from i so that errors do not
  // add up.
  for (int i = 0; i <= 400; ++i) {
    const double x = desde + (hasta - desde) * i / 400;
    curva << QPointF(e.X(x), e.Y(normal(x)));
  }
  p.drawPolyline(curva);

  // Pi: solid, unsmoothed, on a whole pixel column.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(ColorPi, 2));
  const double xPi = std::round(e.X(Pi));
  p.drawLine(QPointF(xPi, e.Area.top()), QPointF(xPi, e.Area.bottom()));
  // Without a mean there is no line, just as the legend then has no row for it.
  if (r.Media) {
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    const double xMedia = e.X(*r.Media);
    p.drawLine(QPointF(xMedia, e.Area.top()), QPointF(xMedia, e.Area.bottom()));
  }
  p.restore();

  DibujaLeyenda(p, e, r, c);
}

// The callback refers to the arguments by reference and must not outlive this call.
bool EscribeHistograma(QIODevice& Destino, FormatoCurva Formato, int32_t Tiradas,
                       const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen) {
  return EscribeDibujo(
      Destino, Formato, TamanoHistograma,
      QStringLiteral("Lanzil: histograma de las estimaciones de π"),
      QStringLiteral("%1 de %2")
          .arg(TextoExperimentos(Resumen.Experimentos), TextoTiradas(Tiradas)),
      [&](QPainter& p) { DibujaHistograma(p, TamanoHistograma, Tiradas, Frecuencia, Resumen); });
}
