// The software extended arithmetic beside the unit, operation by operation, in
// one run: the same operands through long double (where the build has the x87)
// and through ExtendedSoft. The throws themselves run in whichever arithmetic the
// build chose; tools/compara-extended sets the two builds' throws side by side.
#include <benchmark/benchmark.h>

#include "extended_soft.h"
#include "referencias.h"
#include "tirada.h"
#if !defined(LANZIL_EXTENDED_SOFTWARE)
#include "extended_x87.h"
#endif

namespace {

// The angles of the generator's own sequence, as the throw forms them.
template <class E>
const E* Angulos() {
  static E angulos[4096];
  static bool hecho = false;
  if (!hecho) {
    uint32_t s = 0;
    for (E& a : angulos) {
      s = SaltaSemilla(s, 2);
      a = E(LeeReal6(GuardaReal6(
          ((LeeReal6(AleatorioDe(AzarDe(s), CeroReal6, CotaAngulo)) * Extended(FactorGrados)) *
           PiExtended) *
          UnoEntre360)));
    }
    hecho = true;
  }
  return angulos;
}

template <class E>
void Seno1(benchmark::State& estado) {
  const E* a = Angulos<E>();
  size_t i = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(Seno(a[i++ & 4095]));
}

template <class E>
void Coseno1(benchmark::State& estado) {
  const E* a = Angulos<E>();
  size_t i = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(Coseno(a[i++ & 4095]));
}

template <class E>
void Producto1(benchmark::State& estado) {
  const E* a = Angulos<E>();
  size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(a[i & 4095] * a[(i + 1) & 4095]);
    ++i;
  }
}

template <class E>
void Suma1(benchmark::State& estado) {
  const E* a = Angulos<E>();
  size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(a[i & 4095] - a[(i + 1) & 4095]);
    ++i;
  }
}

template <class E>
void Cociente1(benchmark::State& estado) {
  const E* a = Angulos<E>();
  size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(a[i & 4095] / a[(i + 1) & 4095]);
    ++i;
  }
}

#if !defined(LANZIL_EXTENDED_SOFTWARE)
BENCHMARK(Seno1<long double>)->Name("Seno/x87");
BENCHMARK(Coseno1<long double>)->Name("Coseno/x87");
BENCHMARK(Suma1<long double>)->Name("Resta/x87");
BENCHMARK(Producto1<long double>)->Name("Producto/x87");
BENCHMARK(Cociente1<long double>)->Name("Cociente/x87");
#endif
BENCHMARK(Seno1<ExtendedSoft>)->Name("Seno/soft");
BENCHMARK(Coseno1<ExtendedSoft>)->Name("Coseno/soft");
BENCHMARK(Suma1<ExtendedSoft>)->Name("Resta/soft");
BENCHMARK(Producto1<ExtendedSoft>)->Name("Producto/soft");
BENCHMARK(Cociente1<ExtendedSoft>)->Name("Cociente/soft");

BENCHMARK(CortaSVBench)->Name("CortaSV");
BENCHMARK(CortaVerBench)->Name("CortaVer");

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  CorreBenchmarks(argc, argv);
  return 0;
}
