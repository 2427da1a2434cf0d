// The laboratory's count beside the seed's, side by side in one run: on one core,
// every path of each (the seed's needle and the laboratory's 31/40, 3/2 and 7/1),
// and the whole cycle of 2147483647 throws on every core, the seed's and the
// laboratory's in the order A B B A so that a change in the machine's load falls
// on both alike, with their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "azar.h"
#include "laboratorio.h"
#include "laboratorio_rapido.h"
#include "veredicto.h"

namespace {

constexpr int32_t Tramo = 1 << 16;

struct Par {
  const char* Nombre;
  Real6 L, D;
};

const std::vector<Par>& Pares() {
  static const std::vector<Par> pares = {
      {"31/40", GuardaReal6(31), GuardaReal6(40)},
      {"3/2", GuardaReal6(3), GuardaReal6(2)},
      {"7/1", GuardaReal6(7), GuardaReal6(1)},
  };
  return pares;
}

void CuentaSemilla(benchmark::State& estado, const CaminoVeredicto* camino) {
  uint32_t s = 0;
  int64_t dudosas = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(camino->Cuenta(s, Tramo, dudosas));
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}

void CuentaLab(benchmark::State& estado, const CaminoLaboratorio* camino, Par p) {
  const AgujaRapida aguja = PreparaAguja(*camino, p.L, p.D);
  uint32_t s = 0;
  int64_t dudosas = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(camino->Cuenta(s, Tramo, aguja, dudosas));
  estado.SetItemsProcessed(estado.iterations() * Tramo);
  estado.counters["margen log2"] = std::log2(aguja.Margen);
}

// The whole cycle on every core in blocks of 2^24 throws, each from its own state.
template <class F>
double Ciclo(F&& cuenta) {
  constexpr int64_t Tiradas = 2147483647, Bloque = 1 << 24;
  const unsigned hilos = std::max(1u, std::thread::hardware_concurrency());
  const auto inicio = std::chrono::steady_clock::now();
  std::atomic<int64_t> siguiente{0};
  std::vector<std::thread> obreros;
  for (unsigned h = 0; h < hilos; ++h)
    obreros.emplace_back([&] {
      IniciaAritmetica();
      for (int64_t b; (b = siguiente.fetch_add(Bloque)) < Tiradas;) {
        uint32_t s = SemillaTrasTiradas(b);
        benchmark::DoNotOptimize(cuenta(s, std::min(Bloque, Tiradas - b)));
      }
    });
  for (auto& t : obreros) t.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void CicloFrenteALaSemilla(benchmark::State& estado, Par p) {
  auto semilla = [](uint32_t& s, int64_t n) { return CuentaCortesSV(s, static_cast<int32_t>(n)); };
  auto lab = [p](uint32_t& s, int64_t n) { return CuentaLaboratorio(s, n, p.L, p.D).Lineas; };
  double a = 0, b = 0;
  for (auto _ : estado) {
    a += Ciclo(semilla);
    b += Ciclo(lab);
    b += Ciclo(lab);
    a += Ciclo(semilla);
  }
  estado.counters["s semilla"] = a / (2.0 * estado.iterations());
  estado.counters["s laboratorio"] = b / (2.0 * estado.iterations());
  estado.counters["proporcion"] = b / a;
  estado.counters["limite"] = 1.5;
}

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  for (const CaminoVeredicto* c : CaminosVeredicto())
    if (c->Disponible())
      benchmark::RegisterBenchmark((std::string("Semilla/") + c->Nombre).c_str(), CuentaSemilla, c);
  for (const CaminoLaboratorio* c : CaminosLaboratorio())
    if (c->Disponible())
      for (const Par& p : Pares())
        benchmark::RegisterBenchmark(
            (std::string("Laboratorio/") + c->Nombre + "/" + p.Nombre).c_str(), CuentaLab, c, p);
  for (const Par& p : Pares())
    benchmark::RegisterBenchmark((std::string("CicloFrenteALaSemilla/") + p.Nombre).c_str(),
                                 CicloFrenteALaSemilla, p)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
