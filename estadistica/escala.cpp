/*
 * Rounds an axis step up to 1, 2 or 5 times a power of ten and counts its decimals; both need
 * positive lengths.
 */
#include "escala.h"

#include <algorithm>
#include <cmath>

double PasoRedondo(double Largo, int Partes) {
  const double bruto = Largo / Partes;
  const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
  // The tolerance keeps a step that is already round from jumping to the next.
  for (double m : {1.0, 2.0, 5.0})
    if (m * potencia >= bruto * (1 - 1e-9)) return m * potencia;
  return 10 * potencia;
}

int DecimalesDe(double Paso) {
  return std::max(0, -static_cast<int>(std::floor(std::log10(Paso) + 1e-9)));
}
