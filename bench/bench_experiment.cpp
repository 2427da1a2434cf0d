// The experiment's costs, each beside the floor it is measured against: a throw
// beside one bare FSIN, TextoReal beside the C library's "%.14LE".
#include <benchmark/benchmark.h>

#include <cstdio>

#include "cuentas.h"
#include "referencias.h"
#include "textos.h"
#include "tirada.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
// FSIN is an x87 instruction, so other processors time the throws without this floor.
BENCHMARK(FsinSolo);
#endif
BENCHMARK(CortaSVBench)->Name("CortaSV");
BENCHMARK(CortaVerBench)->Name("CortaVer");

void GuardaReal6Bench(benchmark::State& estado) {
  // Made opaque on each pass, so the compiler can neither fold the conversion nor move it out of
  // the loop.
  Extended x = 3.14159265358979323846L;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(GuardaReal6(x));
  }
}
BENCHMARK(GuardaReal6Bench)->Name("GuardaReal6");

void TextoRealBench(benchmark::State& estado) {
  // Worked out before the loop, so that only the formatting is timed; the two benchmarks below
  // take the same operand.
  Extended x = LeeReal6(EstimaPi(1000000, 636823));
  char texto[LargoTextoReal];
  for (auto _ : estado) {
    benchmark::DoNotOptimize(x);
    EscribeTextoReal(x, texto);
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(TextoRealBench)->Name("TextoReal");

void TextoRealStringBench(benchmark::State& estado) {
  Extended x = LeeReal6(EstimaPi(1000000, 636823));
  for (auto _ : estado) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(TextoReal(x));
  }
}
BENCHMARK(TextoRealStringBench)->Name("TextoReal/std::string");

void SnprintfBench(benchmark::State& estado) {
  Extended x = LeeReal6(EstimaPi(1000000, 636823));
  // Room to spare: sign, digit, point, 14 decimals, E, exponent sign, four exponent digits and the
  // terminator make 24.
  char texto[40];
  for (auto _ : estado) {
    benchmark::DoNotOptimize(x);
    // The L in the format reads a long double from the variable arguments, whichever type the
    // build gives Extended.
    std::snprintf(texto, sizeof texto, "%.14LE", static_cast<long double>(x));
    benchmark::DoNotOptimize(texto);
  }
}
BENCHMARK(SnprintfBench)->Name("snprintf %.14LE");

void LeeEnteroBench(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(LeeEntero("1000000"));
}
BENCHMARK(LeeEnteroBench)->Name("LeeEntero");

}  // namespace

int main(int argc, char** argv) {
  // Must come before the benchmarks, which run the throw's arithmetic on this thread.
  IniciaAritmetica();
  CorreBenchmarks(argc, argv);
  return 0;
}
