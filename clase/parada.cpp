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
#include "laboratorio.h"
#include "laboratorio_rapido.h"
#include "teoria_aguja.h"
#include "textos.h"
#include "veredicto.h"

namespace {

constexpr double Pi = std::numbers::pi;
// 2^-38: the margin's unit (see parada.h).
constexpr double Unidad = 1.0 / 274877906944.0;
// The doubles' rounding in e, relative to the terms it is made of: well above the
// few half units of 2^-53 that r and each term carry.
constexpr double Redondeo = 1.0 / 17592186044416.0;  // 2^-44
// The throws are counted this many at a time, and only the stretches that may hold
// a candidate are read again piece by piece.
constexpr int32_t TramoParada = 4096;
constexpr int32_t Pieza = 32;

Real6 Estimacion(int32_t Tiradas, int64_t Lineas, const MedidasAguja& m) {
  if (m.EsLaDeLaSemilla()) return EstimaPi(Tiradas, static_cast<int32_t>(Lineas));
  return EstimaPiLaboratorio(Tiradas, Lineas, m.Longitud, m.Separacion);
}

std::string Cifras(int32_t Tiradas, int32_t Cortes, int64_t Lineas, const MedidasAguja& m) {
  std::string r = TextoEntero(Tiradas) + (Tiradas == 1 ? " tirada" : " tiradas");
  r += m.EsLarga() ? ", " : " y ";
  r += TextoEntero(Cortes) + (Cortes == 1 ? " corte" : " cortes");
  if (m.EsLarga())
    r += " y " + std::to_string(Lineas) + (Lineas == 1 ? " línea cruzada" : " líneas cruzadas");
  return r + ": " + TextoReal(LeeReal6(Estimacion(Tiradas, Lineas, m))) + ", a " +
         TextoCifras(static_cast<double>(DistanciaAPi(Tiradas, Lineas, m)), 3) + " de π";
}

}  // namespace

Extended DistanciaAPi(int32_t Tiradas, int64_t Lineas, const MedidasAguja& Medidas) {
  const Extended d = LeeReal6(Estimacion(Tiradas, Lineas, Medidas)) - PiExtended;
  return d < Extended(0) ? -d : d;
}

BuscaParada EmpiezaParada(int32_t Tope, const MedidasAguja& Medidas) {
  if (Tope < 1) throw ErrorLanzil("Tiradas fuera de medida: " + std::to_string(Tope));
  BuscaParada b;
  b.Tope = Tope;
  b.Medidas = Medidas;
  b.Razon = DobleDeReal6(Medidas.Longitud) / DobleDeReal6(Medidas.Separacion);
  const double lineas = Medidas.EsLarga() ? std::floor(b.Razon) + 1 : 1;
  b.Paso = std::max(2 * b.Razon, Pi * lineas - 2 * b.Razon);
  return b;
}

namespace {

// Whether no count in a stretch, from the tallies at its start to X_b lines Largo
// throws on, can come within the margin of the best: |e| falls by Paso a throw at
// most, from either end, so it stays above (|e_a| + |e_b| - Paso·Largo) / 2, and the
// lines stay at most X_b.
bool SinCandidatos(const BuscaParada& B, int64_t TiradasA, int64_t LineasA, int64_t Largo,
                   int64_t LineasB) {
  if (!B.HayMejor) return LineasB == 0;
  const double dosR = 2 * B.Razon;
  const auto e = [&](int64_t n, int64_t x) {
    return std::abs(dosR * static_cast<double>(n) - Pi * static_cast<double>(x));
  };
  const int64_t tiradasB = TiradasA + Largo;
  const double holgura =
      1e-5 + Redondeo * (dosR * static_cast<double>(tiradasB) + Pi * static_cast<double>(LineasB));
  const double bajo =
      (e(TiradasA, LineasA) + e(tiradasB, LineasB) - B.Paso * static_cast<double>(Largo)) / 2 -
      holgura;
  const double margen = (Pi + B.MejorDouble + 4) * Unidad;
  return bajo > (B.MejorDouble + margen) * static_cast<double>(LineasB);
}

// A count within the margin, made in full.
void Candidata(BuscaParada& B, int64_t Tiradas, int64_t Cortes, int64_t Lineas) {
  const double d =
      std::abs(2 * B.Razon * static_cast<double>(Tiradas) / static_cast<double>(Lineas) - Pi);
  if (B.HayMejor && d > B.MejorDouble + (Pi + B.MejorDouble + 4) * Unidad) return;
  ++B.Completas;
  const int32_t t32 = static_cast<int32_t>(Tiradas);
  const Extended exacta = DistanciaAPi(t32, Lineas, B.Medidas);
  if (!B.HayMejor || exacta < B.MejorDistancia) {
    B.HayMejor = true;
    B.MejorTiradas = t32;
    B.MejorCortes = static_cast<int32_t>(Cortes);
    B.MejorLineas = Lineas;
    B.MejorDistancia = exacta;
    B.MejorDouble = static_cast<double>(exacta);
  }
}

// The seed's needle: the throws of a stretch that may hold a candidate, a word of
// verdicts at a time.
void MiraTramoSemilla(BuscaParada& B, uint32_t Semilla, int32_t Largo) {
  uint32_t bits[PalabrasDeMarcas(TramoParada)];
  MarcasSV(Semilla, Largo, bits);
  int64_t tiradas = B.Tiradas, cortes = B.Cortes;
  for (int32_t i = 0; i < Largo; i += Pieza) {
    const int k = std::min(Pieza, Largo - i);
    const uint32_t palabra = bits[i / Pieza];
    const int cruces = std::popcount(palabra);
    if (SinCandidatos(B, tiradas, cortes, k, cortes + cruces)) {
      tiradas += k;
      cortes += cruces;
      continue;
    }
    for (int j = 0; j < k; ++j) {
      ++tiradas;
      cortes += (palabra >> j) & 1;
      if (cortes > 0) Candidata(B, tiradas, cortes, cortes);
    }
  }
}

// Any other needle: the stretch counted again in pieces on the laboratory's path,
// and a piece that may hold a candidate made throw by throw.
void MiraTramoLaboratorio(BuscaParada& B, uint32_t Semilla, int32_t Largo) {
  const MedidasAguja& m = B.Medidas;
  const bool larga = m.EsLarga();
  int64_t tiradas = B.Tiradas, cortes = B.Cortes, lineas = B.Lineas;
  for (int32_t i = 0; i < Largo; i += Pieza) {
    const int k = std::min(Pieza, Largo - i);
    const uint32_t desde = Semilla;
    const RecuentoLaboratorio r = CuentaLaboratorio(Semilla, k, m.Longitud, m.Separacion);
    const int64_t x = larga ? r.Lineas : r.Cortes;
    if (SinCandidatos(B, tiradas, lineas, k, lineas + x)) {
      tiradas += k;
      cortes += r.Cortes;
      lineas += x;
      continue;
    }
    uint32_t s = desde;
    for (int j = 0; j < k; ++j) {
      const TiradaLaboratorio t = TiraLaboratorio(s, m.Longitud, m.Separacion);
      ++tiradas;
      cortes += t.Corta;
      lineas += larga ? t.Lineas : t.Corta;
      if (lineas > 0) Candidata(B, tiradas, cortes, lineas);
    }
  }
}

}  // namespace

bool AvanzaParada(BuscaParada& B, int32_t Cuantas) {
  const MedidasAguja& m = B.Medidas;
  const bool semilla = m.EsLaDeLaSemilla(), larga = m.EsLarga();
  while (Cuantas > 0 && B.Tiradas < B.Tope) {
    const int32_t n = std::min({Cuantas, TramoParada, B.Tope - B.Tiradas});
    Cuantas -= n;
    // The stretch counted first; its throws are read only where a candidate may be.
    const uint32_t desde = B.Semilla;
    int64_t cortes = 0, lineas = 0;
    if (semilla) {
      cortes = lineas = CuentaCortesSV(B.Semilla, n);
    } else {
      const RecuentoLaboratorio r = CuentaLaboratorio(B.Semilla, n, m.Longitud, m.Separacion);
      cortes = r.Cortes;
      lineas = larga ? r.Lineas : r.Cortes;
    }
    if (!SinCandidatos(B, B.Tiradas, B.Lineas, n, B.Lineas + lineas)) {
      if (semilla)
        MiraTramoSemilla(B, desde, n);
      else
        MiraTramoLaboratorio(B, desde, n);
    }
    B.Tiradas += n;
    B.Cortes += static_cast<int32_t>(cortes);
    B.Lineas += lineas;
  }
  return B.Tiradas == B.Tope;
}

std::string TextoParada(const BuscaParada& B) {
  if (B.Tiradas < B.Tope) throw ErrorLanzil("Faltan tiradas por mirar");
  std::string r = "Más cerca de π: con ";
  r += B.HayMejor ? Cifras(B.MejorTiradas, B.MejorCortes, B.MejorLineas, B.Medidas)
                  : std::string("ninguna estimación");
  r += "\nAl final: con ";
  r += B.Lineas > 0 ? Cifras(B.Tiradas, B.Cortes, B.Lineas, B.Medidas)
                    : TextoEntero(B.Tiradas) + " tiradas y ningún corte, sin estimación";
  r += "\n";
  return r;
}
