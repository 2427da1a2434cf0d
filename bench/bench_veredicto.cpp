// The batch page's verdict on one core, per throw, side by side: the x87 (extended)
// path that CortaSV used before, the portable double path and each vector path the
// processor has, beside their floors: the generator alone (an empty loop over the
// states) and one bare FSIN.
#include <benchmark/benchmark.h>

#include <string>

#include "azar.h"
#include "referencias.h"
#include "tirada.h"
#include "veredicto.h"

namespace {

constexpr int32_t Tramo = 1 << 16;

// The verdict computed in extended: with length and spacing 1.0 the position
// k1/2^32 and the angle 45*k2/2^29 hold exactly, and the holds of theta and dy move
// the second end by less than 2^-36. So away from the lines the verdict is read off
// the unheld values, and only an end within 2^-30 of a line needs the full throw.
// What CortaSV used before the double path; kept to measure against.
bool CortaSVExtendedDe(uint32_t k1, uint32_t k2) {
  static_assert(LongitudSV == UnoReal6 && SeparacionSV == UnoReal6);
  const Extended y = AzarDe(k1);
  const Extended deg = AzarDe(k2) * LeeReal6(CotaAngulo);
  const Extended s = y + Seno(((deg * Extended(FactorGrados)) * PiExtended) * UnoEntre360);
  const Extended margen = 0x1p-30;
  const bool corta = s > Extended(1) + margen || s < -margen;
  const bool libre = s > margen && s < Extended(1) - margen;
  if (!(corta || libre)) [[unlikely]]
    return TiraDe(y, AzarDe(k2), LongitudSV, SeparacionSV).Corta;
  return corta;
}

#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(FsinSolo);
#endif

// The states of the throws, nothing else: what every path pays in any case.
void SoloGenerador(benchmark::State& estado) {
  uint32_t s = 0;
  for (auto _ : estado) {
    uint32_t suma = 0;
    for (int32_t i = 0; i < Tramo; ++i) {
      const uint32_t k1 = SiguienteSemilla(s);
      s = SiguienteSemilla(k1);
      suma += (k1 ^ s) >> 31;
    }
    benchmark::DoNotOptimize(suma);
  }
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}
BENCHMARK(SoloGenerador)->Name("CuentaCortes/generador solo");

template <bool (*Veredicto)(uint32_t, uint32_t)>
void CuentaCon(benchmark::State& estado) {
  uint32_t s = 0;
  for (auto _ : estado) {
    int32_t cortes = 0;
    for (int32_t i = 0; i < Tramo; ++i) {
      const uint32_t k1 = SiguienteSemilla(s);
      s = SiguienteSemilla(k1);
      cortes += Veredicto(k1, s);
    }
    benchmark::DoNotOptimize(cortes);
  }
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}
BENCHMARK(CuentaCon<CortaSVExactaDe>)->Name("CuentaCortes/tirada completa");
BENCHMARK(CuentaCon<CortaSVExtendedDe>)->Name("CuentaCortes/x87");

void CuentaCamino(benchmark::State& estado, const CaminoVeredicto* camino) {
  uint32_t s = 0;
  int64_t dudosas = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(camino->Cuenta(s, Tramo, dudosas));
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}

// The same throws' verdicts as bits, as many short experiments read them.
void MarcasCamino(benchmark::State& estado, const CaminoVeredicto* camino) {
  uint32_t s = 0;
  int64_t dudosas = 0;
  static uint32_t bits[PalabrasDeMarcas(Tramo)];
  for (auto _ : estado) {
    camino->Marcas(s, Tramo, bits, dudosas);
    benchmark::DoNotOptimize(bits);
  }
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}

// CortaSV itself, as the batch page calls it: one throw at a time on Semilla.
BENCHMARK(CortaSVBench)->Name("CortaSV");

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  for (const CaminoVeredicto* c : CaminosVeredicto())
    if (c->Disponible()) {
      benchmark::RegisterBenchmark((std::string("CuentaCortes/") + c->Nombre).c_str(), CuentaCamino,
                                   c);
      benchmark::RegisterBenchmark((std::string("Marcas/") + c->Nombre).c_str(), MarcasCamino, c);
    }
  CorreBenchmarks(argc, argv);
  return 0;
}
