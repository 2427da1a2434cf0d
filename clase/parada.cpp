#include "parada.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "calculo.h"
#include "cifras.h"
#include "cuentas.h"
#include "error.h"
#include "textos.h"
#include "veredicto.h"

namespace {

constexpr double Pi = std::numbers::pi;
// 2^-38: the margin's unit (see parada.h).
constexpr double Unidad = 1.0 / 274877906944.0;
// The throws are counted this many at a time, and only the stretches that may hold
// a candidate are read again verdict by verdict.
constexpr int32_t TramoParada = 4096;

std::string Cifras(int32_t Tiradas, int32_t Cortes) {
  return TextoEntero(Tiradas) + (Tiradas == 1 ? " tirada y " : " tiradas y ") +
         TextoEntero(Cortes) + (Cortes == 1 ? " corte: " : " cortes: ") +
         TextoReal(LeeReal6(EstimaPi(Tiradas, Cortes))) + ", a " +
         TextoCifras(static_cast<double>(DistanciaAPi(Tiradas, Cortes)), 3) + " de π";
}

}  // namespace

Extended DistanciaAPi(int32_t Tiradas, int32_t Cortes) {
  const Extended d = LeeReal6(EstimaPi(Tiradas, Cortes)) - PiExtended;
  return d < Extended(0) ? -d : d;
}

BuscaParada EmpiezaParada(int32_t Tope) {
  if (Tope < 1) throw ErrorLanzil("Tiradas fuera de medida: " + std::to_string(Tope));
  BuscaParada b;
  b.Tope = Tope;
  return b;
}

namespace {

// Whether no count in a stretch, from e and C at its start to e and C at its end
// Largo throws on, can come within the margin of the best: |e| falls by 2 a throw
// at most, from either end, so it stays above (|e_a| + |e_b|) / 2 - Largo, and the
// crossings stay below C_b.
bool SinCandidatos(const BuscaParada& B, int64_t TiradasA, int64_t CortesA, int64_t Largo,
                   int64_t CortesB) {
  if (!B.HayMejor) return CortesB == 0;
  const auto e = [](int64_t n, int64_t c) {
    return std::abs(2.0 * static_cast<double>(n) - Pi * static_cast<double>(c));
  };
  const double bajo =
      (e(TiradasA, CortesA) + e(TiradasA + Largo, CortesB)) / 2 - static_cast<double>(Largo) - 1e-5;
  const double margen = (Pi + B.MejorDouble + 4) * Unidad;
  return bajo > (B.MejorDouble + margen) * static_cast<double>(CortesB);
}

// A count within the margin, made in full.
void Candidata(BuscaParada& B, int64_t Tiradas, int64_t Cortes) {
  const double d = std::abs(2.0 * static_cast<double>(Tiradas) / static_cast<double>(Cortes) - Pi);
  if (B.HayMejor && d > B.MejorDouble + (Pi + B.MejorDouble + 4) * Unidad) return;
  ++B.Completas;
  const int32_t t32 = static_cast<int32_t>(Tiradas), c32 = static_cast<int32_t>(Cortes);
  const Extended exacta = DistanciaAPi(t32, c32);
  if (!B.HayMejor || exacta < B.MejorDistancia) {
    B.HayMejor = true;
    B.MejorTiradas = t32;
    B.MejorCortes = c32;
    B.MejorDistancia = exacta;
    B.MejorDouble = static_cast<double>(exacta);
  }
}

// The throws of a stretch that may hold a candidate, a word of verdicts at a time.
void MiraTramo(BuscaParada& B, uint32_t Semilla, int32_t Largo) {
  uint32_t bits[PalabrasDeMarcas(TramoParada)];
  MarcasSV(Semilla, Largo, bits);
  int64_t tiradas = B.Tiradas, cortes = B.Cortes;
  for (int32_t i = 0; i < Largo; i += 32) {
    const int k = std::min(32, Largo - i);
    const uint32_t palabra = bits[i / 32];
    const int cruces = std::popcount(palabra);
    if (SinCandidatos(B, tiradas, cortes, k, cortes + cruces)) {
      tiradas += k;
      cortes += cruces;
      continue;
    }
    for (int j = 0; j < k; ++j) {
      ++tiradas;
      cortes += (palabra >> j) & 1;
      if (cortes > 0) Candidata(B, tiradas, cortes);
    }
  }
}

}  // namespace

bool AvanzaParada(BuscaParada& B, int32_t Cuantas) {
  while (Cuantas > 0 && B.Tiradas < B.Tope) {
    const int32_t n = std::min({Cuantas, TramoParada, B.Tope - B.Tiradas});
    Cuantas -= n;
    // The stretch counted first; its verdicts are read only where a candidate may be.
    const uint32_t desde = B.Semilla;
    const int32_t cortes = CuentaCortesSV(B.Semilla, n);
    if (!SinCandidatos(B, B.Tiradas, B.Cortes, n, int64_t{B.Cortes} + cortes))
      MiraTramo(B, desde, n);
    B.Tiradas += n;
    B.Cortes += cortes;
  }
  return B.Tiradas == B.Tope;
}

std::string TextoParada(const BuscaParada& B) {
  if (B.Tiradas < B.Tope) throw ErrorLanzil("Faltan tiradas por mirar");
  std::string r = "Más cerca de π: con ";
  r += B.HayMejor ? Cifras(B.MejorTiradas, B.MejorCortes) : std::string("ninguna estimación");
  r += "\nAl final: con ";
  r += B.Cortes > 0 ? Cifras(B.Tiradas, B.Cortes)
                    : TextoEntero(B.Tiradas) + " tiradas y ningún corte, sin estimación";
  r += "\n";
  return r;
}
