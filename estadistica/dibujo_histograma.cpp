/*
 * Draws the histogram of the estimates of pi on a Lienzo. DibujaHistograma groups the frequency
 * table into bars with ClasesDe, takes the top of the vertical axis from AltoMaximo, and places
 * the grid, the bars, the normal curve and the upright marks through one Ejes, so that they share
 * one scale. The order of the calls is the order of painting: grid first, then the clipped bars,
 * curve and marks, then the frame again and the legend on top. SvgHistograma runs the same drawing
 * on an SVG canvas.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "clases.h"
#include "dibujos.h"
#include "escala.h"
#include "leyenda.h"
#include "lienzo_svg.h"
#include "textos.h"

namespace {

constexpr double Pi = std::numbers::pi;

using Area = AreaDibujo;

// From figures to pixels. Pixel rows grow downwards, so a count of 0 falls on A.Abajo() and Maximo
// on A.Arriba. Both scales divide, so Hasta must differ from Desde and Maximo must not be 0.
struct Ejes {
  Area A;
  double Desde, Hasta;  // estimates at the left and right edges
  double Maximo;        // experiments at the top

  double X(double v) const { return A.Izquierda + (v - Desde) / (Hasta - Desde) * A.Ancho; }
  double Y(double Cuenta) const { return A.Abajo() - Cuenta / Maximo * A.Alto; }
};

// Three fixed rows, then those that the figures call for. A row added here must be counted in
// RenglonesMaximos too, or a narrow picture reserves too little room for its legend.
std::vector<Renglon> Renglones(const ResumenBloques& r, const Clases& c) {
  std::vector<Renglon> renglones = {
      {"Estimaciones de " + TextoCuantosExperimentos(r.ConEstimacion), ColorBarras, Marca::Relleno},
      {"Normal de media π y desviación " + TextoDecimal(r.DesviacionTeorica, 6), ColorNormal,
       Marca::Linea},
      {"π = 3,14159265358979…", ColorPi, Marca::Linea}};
  // ResumeBloques leaves Media empty when no experiment crossed a line.
  if (r.Media)
    renglones.push_back(
        {"Media de las estimaciones: " + TextoDecimal(*r.Media, 8), Negro, Marca::Rayas});
  if (c.Fuera > 0)
    renglones.push_back({"Fuera del dibujo: " + std::to_string(c.Fuera), Negro, Marca::Ninguna});
  if (r.SinCortes > 0)
    renglones.push_back(
        {"Sin cortes, sin estimación: " + std::to_string(r.SinCortes), Negro, Marca::Ninguna});
  return renglones;
}

// The legend's rows at most: the three always there and the three that may be.
constexpr size_t RenglonesMaximos = 6;

void DibujaMarco(Lienzo& l, const Ejes& e, const Clases& c) {
  const Area& a = e.A;
  // Fewer marks on a narrow plot, where the labels would run into each other. For an axis from
  // 2.93 to 3.43 in 8 parts the raw step is 0.0625 and the round one 0.1, so the marks go from 3.0
  // to 3.4.
  const double pasoX = PasoRedondo(e.Hasta - e.Desde, a.Ancho < 600 ? 4 : 8);
  // Starts at the first multiple of the step inside the axis; the tolerances keep a mark that
  // falls on either end in spite of rounding.
  for (double v = std::ceil(e.Desde / pasoX - 1e-9) * pasoX; v <= e.Hasta + pasoX * 1e-9;
       v += pasoX) {
    const double x = std::round(e.X(v));
    l.Linea({x, a.Arriba}, {x, a.Abajo()}, ColorRejilla, 1);
    l.Linea({x, a.Abajo()}, {x, a.Abajo() + 5}, Negro, 1);
    l.Texto(x, a.Abajo() + 21, TextoDecimal(v, DecimalesDe(pasoX)), 14, Anclaje::Centro);
  }
  // Never below 1, since the labels are whole counts: a Maximo of 1.1 would give steps of 0.2 and
  // print the same number several times.
  const double pasoY = std::max(1.0, PasoRedondo(e.Maximo, 6));
  for (double n = 0; n <= e.Maximo + 1e-9; n += pasoY) {
    const double y = std::round(e.Y(n));
    l.Linea({a.Izquierda, y}, {a.Derecha(), y}, ColorRejilla, 1);
    l.Linea({a.Izquierda - 5, y}, {a.Izquierda, y}, Negro, 1);
    l.Texto(a.Izquierda - 9, y + 5, std::to_string(std::llround(n)), 14, Anclaje::Fin);
  }
  l.Marco(a.Izquierda, a.Arriba, a.Ancho, a.Alto, Negro, {0, 0, 0, 0});
  l.Texto(a.Izquierda + a.Ancho / 2, a.Abajo() + 46, "Valor de PI estimado en cada experimento", 14,
          Anclaje::Centro);
  // Bars of unequal width are drawn as high as their count in a bar of the mean one.
  const double ancho = c.AnchoMedio();
  l.Texto(a.Izquierda - 58, a.Arriba + a.Alto / 2,
          "Experimentos por barra de " + TextoDecimal(ancho, DecimalesDe(ancho) + 2) + " de ancho",
          14, Anclaje::Centro, 90);
}

}  // namespace

// The 170 and the 20 are the margins that DibujaHistograma subtracts again, so on a narrow picture
// they must change together. At a width of 320 the plot keeps its least height, 320 pixels.
int AltoHistogramaPara(int Ancho) {
  if (Ancho >= AnchoLeyendaDentro) return Ancho * AltoHistograma / AnchoHistograma;
  // The plot as tall as it is wide at most, and the legend below it.
  return std::max(320, Ancho * 3 / 4) + 170 + 20 + static_cast<int>(AltoLeyenda(RenglonesMaximos));
}

std::string TituloHistograma() {
  return "Lanzil: histograma de las estimaciones de π";
}

std::string DescripcionHistograma(int32_t Tiradas, const ResumenBloques& Resumen) {
  return TextoCuantosExperimentos(Resumen.Experimentos) + " de " + TextoTiradasAguja(Tiradas);
}

void DibujaHistograma(Lienzo& l, int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                      const ResumenBloques& r, int Ancho, int Alto) {
  const std::string titulo = "Lanzil: " + DescripcionHistograma(Tiradas, r);

  // Sized by the experiments that have an estimate, since those without crossings enter no bar.
  const Clases c = ClasesDe(Tiradas, Frecuencia, r.ConEstimacion, r.Medidas);
  const std::vector<Renglon> renglones = Renglones(r, c);
  const bool dentro = Ancho >= AnchoLeyendaDentro;
  // Room for the longest legend, whatever rows this one has, so that the plot's height depends on
  // the picture's size and not on the figures.
  const double abajo = dentro ? 0 : 20 + AltoLeyenda(RenglonesMaximos);

  auto normal = [&](double x) { return AltoNormal(r, c, x); };
  const double maximo = AltoMaximo(r, c);
  const double desde = c.Bordes.front(), hasta = c.Bordes.back();
  // The top lies a tenth above the highest bar or the curve's peak, and at 1 or more, so that Y
  // never divides by zero.
  const Ejes e{
      {100, 90, Ancho - 140.0, Alto - 170.0 - abajo}, desde, hasta, std::max(1.0, maximo * 1.1)};
  const Area& a = e.A;
  DibujaMarco(l, e, c);

  // The title and, on a wide picture, the figures under it.
  const int grande = 14 * 4 / 3;
  // A narrow picture's title starts at the left edge, and leaves out what the
  // legend and the lines beside the picture tell.
  if (dentro)
    l.Texto(a.Izquierda, a.Arriba - 40, titulo, grande);
  else
    l.Texto(10, a.Arriba - 30,
            TextoCuantosExperimentos(r.Experimentos) + " de " + TextoEntero(Tiradas) +
                (Tiradas == 1 ? " tirada" : " tiradas"),
            grande);
  // The bands are counted out of the experiments with an estimate, not out of all of them. The
  // dash stands for a sample deviation that needs two estimates at least.
  std::string linea = "Desviación típica de las estimaciones: " +
                      (r.Desviacion ? TextoDecimal(*r.Desviacion, 6) : std::string("—")) +
                      " (muestral); teórica: " + TextoDecimal(r.DesviacionTeorica, 6) +
                      ". Bandas del 95 % con π: " + std::to_string(r.PiEnLaBanda) + " de " +
                      std::to_string(r.ConEstimacion);
  if (dentro) l.Texto(a.Izquierda, a.Arriba - 14, linea);

  // The mean may lie beyond the axis, so the clip keeps its line, like the rest, inside the frame.
  l.Recorta(a.Izquierda + 1, a.Arriba + 1, a.Ancho - 2, a.Alto - 2);
  for (size_t k = 0; k < c.Cuentas.size(); ++k) {
    if (c.Cuentas[k] == 0) continue;
    // Neighbouring bars share an edge and so its rounded pixel; the pixel taken off the width
    // leaves a gap between them. Edges at 200 and 212 give a bar 11 wide, and a bar too thin for
    // that still shows as 1.
    const double izquierda = std::round(e.X(c.Bordes[k]));
    const double derecha = std::round(e.X(c.Bordes[k + 1]));
    const double arriba = std::round(e.Y(c.Alto(k)));
    l.Rectangulo(izquierda, arriba, std::max(1.0, derecha - izquierda - 1), a.Abajo() - arriba,
                 ColorBarras);
  }
  std::vector<PuntoDibujo> curva;
  // 400 straight segments, with both ends of the axis included.
  for (int i = 0; i <= 400; ++i) {
    const double x = desde + (hasta - desde) * i / 400;
    curva.push_back({e.X(x), e.Y(normal(x))});
  }
  l.Polilinea(curva, ColorNormal, 2);
  // Pi: solid, unsmoothed, on a whole pixel column.
  const double xPi = std::round(e.X(Pi));
  l.Linea({xPi, a.Arriba}, {xPi, a.Abajo()}, ColorPi, 2);
  if (r.Media) {
    const double xMedia = e.X(*r.Media);
    l.Linea({xMedia, a.Arriba}, {xMedia, a.Abajo()}, Negro, 1, false, true);
  }
  l.FinRecorte();
  // The frame again, over the grid lines that end on it.
  l.Marco(a.Izquierda, a.Arriba, a.Ancho, a.Alto, Negro, {0, 0, 0, 0});

  if (dentro)
    DibujaLeyenda(l, a.Derecha() - AnchoLeyenda(l, renglones) - 12, a.Arriba + 12, renglones);
  else
    DibujaLeyenda(l, std::max(4.0, a.Izquierda - 90), a.Abajo() + 62, renglones);
}

std::string SvgHistograma(int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                          const ResumenBloques& Resumen, int Ancho, int Alto) {
  LienzoSvg l(Ancho, Alto, TituloHistograma(), DescripcionHistograma(Tiradas, Resumen));
  DibujaHistograma(l, Tiradas, Frecuencia, Resumen, Ancho, Alto);
  return l.Documento();
}
