/*
 * Turns drawing calls into numbers appended to Plano in drawing order, and gathers the texts in
 * Rotulos. A layer is nine numbers from Capa followed by its coordinates, so a reader can step to
 * the next layer by the count in the seventh. Lines, dashes and outlines all end up as Segmentos
 * layers.
 */
#include "lienzo_plano.h"

#include <cmath>

#include "lienzo_svg.h"

// Coordenadas counts numbers, not points, and must equal what the caller appends right after; a
// mismatch would shift the layers that follow.
void LienzoPlano::Capa(TipoCapa Tipo, Color c, double Grosor, size_t Coordenadas, Anclaje Ancla,
                       double Giro) {
  Plano.insert(Plano.end(),
               {static_cast<float>(Tipo), static_cast<float>(c.R), static_cast<float>(c.G),
                static_cast<float>(c.B), static_cast<float>(c.A), static_cast<float>(Grosor),
                static_cast<float>(Coordenadas),
                static_cast<float>(Ancla == Anclaje::Inicio   ? 0
                                   : Ancla == Anclaje::Centro ? 1
                                                              : 2),
                static_cast<float>(Giro)});
}

void LienzoPlano::Pon(std::span<const PuntoDibujo> p) {
  Plano.reserve(Plano.size() + 2 * p.size());
  for (const PuntoDibujo& q : p) {
    Plano.push_back(static_cast<float>(q.X));
    Plano.push_back(static_cast<float>(q.Y));
  }
}

void LienzoPlano::Linea(PuntoDibujo a, PuntoDibujo b, Color c, double g, bool Nitida, bool Rayas) {
  if (Nitida) {
    // An odd width on a pixel's centre line, an even one between two pixels.
    const bool impar = static_cast<long>(std::lround(std::max(1.0, g))) % 2 == 1;
    const auto Centro = [&](double v) { return impar ? std::floor(v) + 0.5 : std::round(v); };
    // Slanted lines keep their ends; of the others, 10.3 becomes 10.5 at width 1 and 10 at width
    // 2.
    if (a.X == b.X) a.X = b.X = Centro(a.X);
    if (a.Y == b.Y) a.Y = b.Y = Centro(a.Y);
  }
  std::vector<PuntoDibujo> trozos = {a, b};
  const double largo = std::hypot(b.X - a.X, b.Y - a.Y);
  if (Rayas && largo > 0) {
    // Dashes of 4 widths and gaps of 2.
    trozos.clear();
    const double dx = (b.X - a.X) / largo, dy = (b.Y - a.Y) / largo;
    // For length 10 and width 1 the dashes run 0 to 4 and 6 to 10; min cuts the last one at the
    // line's end.
    for (double d = 0; d < largo; d += 6 * g) {
      const double hasta = std::min(largo, d + 4 * g);
      trozos.push_back({a.X + d * dx, a.Y + d * dy});
      trozos.push_back({a.X + hasta * dx, a.Y + hasta * dy});
    }
  }
  Segmentos(trozos, c, g);
}

void LienzoPlano::Rectangulo(double x, double y, double w, double h, Color c) {
  Capa(TipoCapa::Rectangulos, c, 1, 4);
  Plano.insert(Plano.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h)});
}

void LienzoPlano::Marco(double x, double y, double w, double h, Color Trazo, Color Relleno) {
  // The outline on the pixels' centre lines, as the SVG writer's.
  const double i = x + 0.5, s = y + 0.5, d = i + w, b = s + h;
  // Before the outline, since the fill reaches the outline's centre line and the strokes then
  // cover its edge.
  if (Relleno.A) Rectangulo(i, s, w, h, Relleno);
  // The level sides run half a pixel past both corners to fill the corner pixels: x 0 and w 10
  // give 0 to 11.
  const PuntoDibujo lados[] = {{i - 0.5, s}, {d + 0.5, s}, {d, s}, {d, b},
                               {d + 0.5, b}, {i - 0.5, b}, {i, b}, {i, s}};
  Segmentos(lados, Trazo, 1);
}

void LienzoPlano::Polilinea(const std::vector<PuntoDibujo>& p, Color c, double g) {
  if (p.empty()) return;
  Capa(TipoCapa::Polilinea, c, g, 2 * p.size());
  Pon(p);
}

void LienzoPlano::Poligono(const std::vector<PuntoDibujo>& p, Color c) {
  if (p.empty()) return;
  Capa(TipoCapa::Poligono, c, 1, 2 * p.size());
  Pon(p);
}

void LienzoPlano::Circulo(PuntoDibujo c, double r, Color Relleno) {
  // The radius travels in the width's place, as the side does for Cuadros and the size for Texto.
  Capa(TipoCapa::Circulo, Relleno, r, 2);
  Pon(std::span<const PuntoDibujo>(&c, 1));
}

void LienzoPlano::Segmentos(std::span<const PuntoDibujo> p, Color c, double g) {
  // An odd last point has no partner and is dropped: 5 points give n 4 and 8 numbers.
  const size_t n = p.size() / 2 * 2;
  Capa(TipoCapa::Segmentos, c, g, 2 * n);
  Pon(p.first(n));
}

void LienzoPlano::Cuadros(std::span<const PuntoDibujo> p, double Lado, Color c) {
  Capa(TipoCapa::Cuadros, c, Lado, 2 * p.size());
  Pon(p);
}

void LienzoPlano::Texto(double x, double y, const std::string& t, double Pixeles, Anclaje a,
                        double Giro, Color Tono) {
  Capa(TipoCapa::Texto, Tono, Pixeles, 2, a, Giro);
  Plano.insert(Plano.end(), {static_cast<float>(x), static_cast<float>(y)});
  // The layer holds only the position; the strings follow the order of the Texto layers, each
  // ended by a newline.
  Rotulos += t;
  Rotulos += '\n';
}

void LienzoPlano::Recorta(double x, double y, double w, double h) {
  Capa(TipoCapa::Recorte, {0, 0, 0}, 1, 4);
  Plano.insert(Plano.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h)});
}

void LienzoPlano::FinRecorte() {
  Capa(TipoCapa::FinRecorte, {0, 0, 0}, 1, 0);
}

double LienzoPlano::AnchoDe(const std::string& t, double Pixeles) const {
  return AnchoTexto(t, Pixeles);
}
