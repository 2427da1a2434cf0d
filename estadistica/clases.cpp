#include "clases.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "teoria_aguja.h"

namespace {

constexpr double Pi = std::numbers::pi;

}  // namespace

Clases ClasesDe(int32_t Tiradas, const FrecuenciaCortes& Frecuencia, int64_t Estimaciones,
                const MedidasAguja& Medidas) {
  const double sigma = DesviacionTeoricaAguja(Tiradas, Medidas.Longitud, Medidas.Separacion);
  const double n = Tiradas;
  // The estimates are 2rN/X, X the lines crossed (the crossings, for a needle no
  // longer than its spacing): 2N/C for the seed's needle. One throw crosses at most
  // floor(r) + 1 lines, so no estimate lies below 2r / (floor(r) + 1).
  const double r = static_cast<double>(RazonAguja(Medidas.Longitud, Medidas.Separacion));
  const double porTirada = Medidas.EsLarga() ? std::floor(r) + 1 : 1;
  const double dosRn = 2 * r * n, piso = 2 * r / porTirada;
  // The counts whose estimates lie on the axis, from the largest (the estimate
  // nearest the floor) down.
  const int64_t mayor = static_cast<int64_t>(
      std::min(n * porTirada, std::floor(dosRn / std::max(piso, Pi - 5 * sigma))));
  const int64_t menor = std::max<int64_t>(1, std::ceil(dosRn / (Pi + 5 * sigma)));
  const int64_t valores = std::max<int64_t>(1, mayor - menor + 1);
  // About 2 n^(1/3) bars (Rice's rule), between 10 and 120, but no more than counts.
  const int64_t pedidas =
      std::clamp<int64_t>(std::ceil(2 * std::cbrt(static_cast<double>(Estimaciones))), 10, 120);
  const int64_t porBarra = (valores + pedidas - 1) / pedidas;
  const int64_t barras = (valores + porBarra - 1) / porBarra;
  // The last bar's counts may reach below the axis's end; never below 1.
  auto borde = [&](int64_t Cortes) { return Cortes < 1 ? 2 * dosRn : dosRn / (Cortes - 0.5); };

  Clases c;
  c.Bordes.push_back(std::max(piso, dosRn / (mayor + 0.5)));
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
