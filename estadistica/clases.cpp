#include "clases.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

}  // namespace

Clases ClasesDe(int32_t Tiradas, const FrecuenciaCortes& Frecuencia, int64_t Estimaciones) {
  const double sigma = DesviacionTeorica(Tiradas);
  const double n = Tiradas;
  // The crossing counts whose estimates lie on the axis, from the largest (the
  // estimate nearest 2) down.
  const int64_t mayor =
      std::min<int64_t>(Tiradas, std::floor(2 * n / std::max(2.0, Pi - 5 * sigma)));
  const int64_t menor = std::max<int64_t>(1, std::ceil(2 * n / (Pi + 5 * sigma)));
  const int64_t valores = std::max<int64_t>(1, mayor - menor + 1);
  // About 2 n^(1/3) bars (Rice's rule), between 10 and 120, but no more than counts.
  const int64_t pedidas =
      std::clamp<int64_t>(std::ceil(2 * std::cbrt(static_cast<double>(Estimaciones))), 10, 120);
  const int64_t porBarra = (valores + pedidas - 1) / pedidas;
  const int64_t barras = (valores + porBarra - 1) / porBarra;
  // The last bar's counts may reach below the axis's end; never below 1.
  auto borde = [&](int64_t Cortes) { return Cortes < 1 ? 4 * n : 2 * n / (Cortes - 0.5); };

  Clases c;
  c.Bordes.push_back(std::max(2.0, 2 * n / (mayor + 0.5)));
  for (int64_t k = 1; k <= barras; ++k) c.Bordes.push_back(borde(mayor - k * porBarra + 1));
  c.Cuentas.assign(barras, 0);
  for (const auto& [cortes, veces] : Frecuencia) {
    if (cortes == 0) continue;
    const int64_t k = (mayor - cortes) / porBarra;
    if (cortes > mayor || k >= barras)
      c.Fuera += veces;
    else
      c.Cuentas[k] += veces;
  }
  return c;
}

double AltoNormal(const ResumenBloques& Resumen, const Clases& c, double x) {
  constexpr double Pi = std::numbers::pi;
  const double sigma = Resumen.DesviacionTeorica;
  const double z = (x - Pi) / sigma;
  return Resumen.ConEstimacion * c.AnchoMedio() * std::exp(-z * z / 2) /
         (sigma * std::sqrt(2 * Pi));
}

double AltoMaximo(const ResumenBloques& Resumen, const Clases& c) {
  double maximo = AltoNormal(Resumen, c, std::numbers::pi);
  for (size_t k = 0; k < c.Cuentas.size(); ++k) maximo = std::max(maximo, c.Alto(k));
  return maximo;
}
