#include "tirada.h"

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
  const Extended r1 = Azar();
  const Extended r2 = Azar();
  const Tirada t = TiraDe(r1, r2, LongitudVer, SeparacionVer);
  ExtremosAguja(t, SeparacionVer, W, H, Inicio, Fin);
  return t.Corta;
}
