/*
 * Draws the class's rows of estimates and bands on a canvas, and says the same figures in words.
 * Both take their marks from MarcasDe, where a row without a band has no mark, so picture and text
 * agree. The drawing first finds the range of values, then the scale, and paints background, grid,
 * pi, groups, pooled row and frame in that order, so that later strokes lie over earlier ones.
 */
#include "dibujo_bosque.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "banda.h"
#include "escala.h"
#include "leyenda.h"
#include "lienzo_svg.h"

namespace {

constexpr double AltoFila = 26;
constexpr double Arriba = 48;      // the title above the rows
constexpr double Abajo = 64;       // the axis and its caption below them
constexpr double HuecoTotal = 14;  // between the groups and the pooled row
constexpr double Derecha = 24;

struct Banda {
  double Estimacion, Bajo, Alto;
};

std::optional<Banda> MarcaDe(const TablaClase& Tabla, const std::optional<Hito>& f) {
  const std::optional<Banda95> b = f ? BandaDeFila(Tabla, *f) : std::nullopt;
  if (!b) return std::nullopt;
  return Banda{static_cast<double>(b->Estimacion), static_cast<double>(b->Bajo),
               static_cast<double>(b->Alto)};
}

std::string TextoMarca(const std::optional<Banda>& m) {
  if (!m) return "sin estimación";
  return TextoDecimal(m->Estimacion, 4) + " (banda " + TextoDecimal(m->Bajo, 4) + " a " +
         TextoDecimal(m->Alto, 4) + ")";
}

// Each group's mark, and the pooled one.
struct Marcas {
  std::vector<std::optional<Banda>> Grupos;
  std::optional<Banda> Total;
};

Marcas MarcasDe(const TablaClase& Tabla) {
  Marcas r;
  for (const auto& f : Tabla.Filas) r.Grupos.push_back(MarcaDe(Tabla, f));
  const Hito juntas = Juntas(Tabla);
  if (juntas.Tiradas > 0) r.Total = MarcaDe(Tabla, juntas);
  return r;
}

}  // namespace

int AltoBosque(const TablaClase& Tabla, int) {
  // The rows count one more for the pooled estimate: six groups give 48 + 26 · 7 + 14 + 64 = 308
  // pixels.
  return static_cast<int>(Arriba + AltoFila * static_cast<double>(Tabla.Filas.size() + 1) +
                          HuecoTotal + Abajo);
}

std::string TituloBosque() {
  return "Lanzil: la estimación de π de cada grupo y la de todos juntos";
}

std::string DescripcionBosque(const TablaClase& Tabla) {
  const Marcas m = MarcasDe(Tabla);
  std::string r;
  for (size_t k = 0; k < m.Grupos.size(); ++k)
    r += "Grupo " + std::to_string(k + 1) + ": " + TextoMarca(m.Grupos[k]) + ". ";
  r += "Todos los grupos: " + TextoMarca(m.Total) + ". π = 3,1416.";
  return r;
}

std::string SvgBosque(const TablaClase& Tabla, int Ancho) {
  LienzoSvg l(Ancho, AltoBosque(Tabla, Ancho), TituloBosque(), DescripcionBosque(Tabla));
  DibujaBosque(l, Tabla, Ancho);
  return l.Documento();
}

void DibujaBosque(Lienzo& l, const TablaClase& Tabla, int Ancho) {
  const int alto = AltoBosque(Tabla, Ancho);
  const size_t grupos = Tabla.Filas.size();
  const Marcas todas = MarcasDe(Tabla);
  const auto& marcas = todas.Grupos;
  const std::optional<Banda>& total = todas.Total;
  l.Rectangulo(0, 0, Ancho, alto, Blanco);

  // The axis spans every band and pi, with a little room on either side.
  double menor = std::numbers::pi, mayor = std::numbers::pi;
  const auto abarca = [&](const std::optional<Banda>& m) {
    if (!m) return;
    menor = std::min(menor, m->Bajo);
    mayor = std::max(mayor, m->Alto);
  };
  for (const auto& m : marcas) abarca(m);
  abarca(total);
  // With no bands at all menor and mayor are both pi, and the floor of 0.02 keeps X from dividing
  // by zero. Bands from 2.9 to 3.4 get 0.5 · 0.06 = 0.03 on either side.
  const double margen = std::max(0.02, (mayor - menor) * 0.06);
  menor -= margen;
  mayor += margen;

  // Room for the pooled row's label, with 12 pixels on each side; the row labels end at izquierda
  // - 12.
  const double izquierda = 12 + l.AnchoDe("Todos los grupos", 14) + 12;
  const AreaDibujo a{izquierda, Arriba, std::max(40.0, Ancho - izquierda - Derecha),
                     AltoFila * static_cast<double>(grupos + 1) + HuecoTotal};
  const auto X = [&](double v) { return a.Izquierda + (v - menor) / (mayor - menor) * a.Ancho; };

  l.Texto(Ancho / 2.0, 28, "Estimación de π de cada grupo, con su banda del 95 %", 16,
          Anclaje::Centro);
  const double paso = PasoRedondo(mayor - menor, a.Ancho < 400 ? 3 : 6);
  // Starts at the first multiple of the step inside the range: from 3.02 in steps of 0.05,
  // ceil(60.4) = 61 gives 3.05. The 1e-9 keeps a mark that falls on an end of the axis and would
  // be lost to rounding.
  for (double v = std::ceil(menor / paso - 1e-9) * paso; v <= mayor + paso * 1e-9; v += paso) {
    const double x = std::round(X(v));
    l.Linea({x, a.Arriba}, {x, a.Abajo()}, ColorRejilla, 1);
    l.Linea({x, a.Abajo()}, {x, a.Abajo() + 5}, Negro, 1);
    l.Texto(x, a.Abajo() + 21, TextoDecimal(v, DecimalesDe(paso)), 14, Anclaje::Centro);
  }
  l.Texto(a.Izquierda + a.Ancho / 2, a.Abajo() + 46, "Valor de PI estimado", 14, Anclaje::Centro);

  const double xPi = std::round(X(std::numbers::pi));
  l.Linea({xPi, a.Arriba}, {xPi, a.Abajo()}, ColorPi, 2);
  l.Texto(xPi + 5, a.Arriba - 4, "π", 14);

  for (size_t k = 0; k < grupos; ++k) {
    const double y = a.Arriba + AltoFila * (static_cast<double>(k) + 0.5);
    l.Texto(izquierda - 12, y + 5, "Grupo " + std::to_string(k + 1), 14, Anclaje::Fin);
    const auto& m = marcas[k];
    if (!m) {
      // Two cases without a mark: the group gave figures but they yield no band, or it gave none.
      l.Texto(a.Izquierda + 6, y + 5, Tabla.Filas[k] ? "sin cortes" : "sin cifras", 13);
      continue;
    }
    l.Linea({X(m->Bajo), y}, {X(m->Alto), y}, ColorEstimacion, 2, false);
    l.Circulo({X(m->Estimacion), y}, 5, ColorEstimacion);
  }
  // The pooled row is measured up from the bottom of the area, so the gap stays between it and the
  // groups; the dividing line runs through the middle of that gap.
  const double y = a.Abajo() - AltoFila / 2;
  l.Linea({a.Izquierda, a.Abajo() - AltoFila - HuecoTotal / 2},
          {a.Derecha(), a.Abajo() - AltoFila - HuecoTotal / 2}, Negro, 1);
  l.Texto(izquierda - 12, y + 5, "Todos los grupos", 14, Anclaje::Fin);
  if (total) {
    // The side corners stand on the band's ends and the upper and lower ones on the estimate, so
    // the diamond is lopsided if the estimate is not at the band's middle.
    l.Poligono({{X(total->Bajo), y},
                {X(total->Estimacion), y - 9},
                {X(total->Alto), y},
                {X(total->Estimacion), y + 9}},
               Negro);
  } else {
    l.Texto(a.Izquierda + 6, y + 5, "sin cifras", 13);
  }
  l.Marco(a.Izquierda, a.Arriba, a.Ancho, a.Alto, Negro, {0, 0, 0, 0});
}
