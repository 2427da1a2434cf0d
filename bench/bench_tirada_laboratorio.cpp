// The laboratory's exact throw beside the seed's, one core, over the same stretch of
// the sequence: the seed's full throw (TiraDe, what every fast path falls back on),
// then the laboratory's for the seed's needle and for other pairs, short and long,
// whose lines crossed are counted exactly.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "laboratorio.h"
#include "veredicto.h"

namespace {

constexpr int32_t Tramo = 4096;

void TiradaDeLaSemilla(benchmark::State& estado) {
  uint32_t s = 0;
  for (auto _ : estado) {
    int32_t cortes = 0;
    for (int32_t i = 0; i < Tramo; ++i) {
      const uint32_t k1 = SiguienteSemilla(s);
      s = SiguienteSemilla(k1);
      cortes += CortaSVExactaDe(k1, s);
    }
    benchmark::DoNotOptimize(cortes);
  }
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}
BENCHMARK(TiradaDeLaSemilla)->Name("tirada completa de la semilla");

// D = Numerador / Denominador, held as the nearest Real6 (0,001 is none exactly).
void TiradaDelLaboratorio(benchmark::State& estado, int L, int Numerador, int Denominador) {
  const Real6 l = GuardaReal6(Extended(L));
  const Real6 d = GuardaReal6(Extended(Numerador) / Extended(Denominador));
  uint32_t s = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(CuentaLaboratorioExacta(s, Tramo, l, d));
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}
BENCHMARK_CAPTURE(TiradaDelLaboratorio, semilla, 1, 1, 1)->Name("laboratorio 1/1");
BENCHMARK_CAPTURE(TiradaDelLaboratorio, cerillas, 31, 40, 1)->Name("laboratorio 31/40");
BENCHMARK_CAPTURE(TiradaDelLaboratorio, larga, 3, 2, 1)->Name("laboratorio 3/2");
BENCHMARK_CAPTURE(TiradaDelLaboratorio, muy_larga, 7, 1, 1)->Name("laboratorio 7/1");
BENCHMARK_CAPTURE(TiradaDelLaboratorio, extrema, 1000000, 1, 1000)
    ->Name("laboratorio 1000000/0,001");

}  // namespace

BENCHMARK_MAIN();
