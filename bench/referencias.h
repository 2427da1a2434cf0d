#pragma once
// Measurements that several benchmark programs run beside their own: the bare
// FSIN over the throws' own angles (the floor of a throw on this hardware) and
// the two throws. Each program registers the ones it compares against.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "azar.h"
#include "tirada.h"
#include "veredicto_escalar.h"

#if defined(__x86_64__) || defined(__i386__)
// FSIN's cost depends on its argument, so the bare loop runs over the angles that
// throws actually make: theta for the angle draws of the generator's own sequence.
inline void FsinSolo(benchmark::State& estado) {
  static long double angulos[4096];
  uint32_t s = 0;
  for (long double& a : angulos) {
    s = SaltaSemilla(s, 2);
    a = static_cast<long double>(((AzarDe(s) * 360.0L * 2.0L) * PiExtended) * UnoEntre360);
  }
  size_t i = 0;
  for (auto _ : estado) {
    long double r;
    __asm__ volatile("fsin" : "=t"(r) : "0"(angulos[i++ & 4095]));
    benchmark::DoNotOptimize(r);
  }
  estado.SetItemsProcessed(estado.iterations());
}
#endif

inline void CortaSVBench(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(CortaSV());
  estado.SetItemsProcessed(estado.iterations());
}

inline void CortaVerBench(benchmark::State& estado) {
  Punto inicio, fin;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(CortaVer(189, 184, inicio, fin));
    benchmark::DoNotOptimize(fin);
  }
}

// Runs what the program registered. Its main sets the arithmetic (and the
// application, where it needs one) first, as the program does.
inline void CorreBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
