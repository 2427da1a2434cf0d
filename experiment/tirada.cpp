/*
 * Turns a throw into pixels and reads single results out of the full computation in TiraDe.
 * CortaVer takes two fresh draws and passes the throw on to ExtremosAguja, while the batch
 * functions start from given generator states instead of drawing. On the board one spacing is
 * scaled to the height less both margins.
 */
#include "tirada.h"

#include <cmath>

void ExtremosAguja(const Tirada& t, Real6 Separacion, int32_t W, int32_t H, Punto& Inicio,
                   Punto& Fin) {
  const int32_t P = H - 2 * MargenTablero;
  const Extended theta = LeeReal6(t.Theta);
  Inicio.X = Trunca(Extended(W) * Extended(FactorMitad));
  Inicio.Y = Trunca((LeeReal6(t.Y) * Extended(P)) / LeeReal6(Separacion)) + MargenTablero;
  // Each offset is truncated on its own before it is added.
  Fin.X = Trunca(Coseno(theta) * Extended(P)) + Inicio.X;
  Fin.Y = Trunca(Seno(theta) * Extended(P)) + Inicio.Y;
}

bool CortaVer(int32_t W, int32_t H, Punto& Inicio, Punto& Fin) {
  // Separate statements fix which draw is the position; as arguments of one call they could be
  // evaluated in either order.
  const Extended r1 = Azar();
  const Extended r2 = Azar();
  const Tirada t = TiraDe(r1, r2, LongitudVer, SeparacionVer);
  ExtremosAguja(t, SeparacionVer, W, H, Inicio, Fin);
  return t.Corta;
}

bool CortaSVExactaDe(uint32_t k1, uint32_t k2) {
  return TiraDe(AzarDe(k1), AzarDe(k2), LongitudSV, SeparacionSV).Corta;
}

double AlcanceRetenido(uint32_t k2) {
  const Real6 dy = TiraDe(AzarDe(0), AzarDe(k2), LongitudSV, SeparacionSV).Dy;
  const unsigned E = dy.Bytes[0];
  if (E == 0) return 0.0;
  // The leading significand bit is not stored, and its place holds the sign. For 1.0, E = 129 and
  // f = 0, so v = 2^39 * 2^(129-168) = 1.
  const uint64_t f = uint64_t{dy.Bytes[1]} | uint64_t{dy.Bytes[2]} << 8 |
                     uint64_t{dy.Bytes[3]} << 16 | uint64_t{dy.Bytes[4]} << 24 |
                     uint64_t{dy.Bytes[5] & 0x7Fu} << 32;
  // 2^(E-129) * (1 + f/2^39)
  const double v =
      std::ldexp(static_cast<double>(f | uint64_t{1} << 39), static_cast<int>(E) - 168);
  return (dy.Bytes[5] & 0x80) ? -v : v;
}
