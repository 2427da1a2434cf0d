// lanzil-lote's speed: the counting loop beside one bare FSIN (its floor), throws
// per second on one worker and on every core measured side by side, the wall time
// of the whole generator cycle through the real program (the laboratory's needles
// beside the seed's too), and repeated experiments, long and short, beside one run
// of as many throws.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "azar.h"
#include "bloques.h"
#include "recorrido.h"
#include "referencias.h"
#include "tirada.h"

namespace {

const int Nucleos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

#if defined(__x86_64__) || defined(__i386__)
BENCHMARK(FsinSolo);
#endif

// The hot loop alone, per throw.
void CuentaCortesBench(benchmark::State& estado) {
  constexpr int32_t Tramo = 1 << 16;
  uint32_t semilla = 0;
  for (auto _ : estado) benchmark::DoNotOptimize(CuentaCortes(semilla, Tramo));
  estado.SetItemsProcessed(estado.iterations() * Tramo);
}
BENCHMARK(CuentaCortesBench)->Name("CuentaCortes");

// Throws per second of a whole run on one worker and on every core, in the same
// run of this program, and their ratio. Beside them, the processor time that each
// throw took: when the machine is shared, the wall-clock ratio falls with what
// others take, while the time per throw shows what the workers cost themselves.
struct Ritmo {
  double TiradasPorSegundo;
  double NanosegundosDeCpu;  // per throw, all threads together
};

double SegundosDeCpu() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

void Escalado(benchmark::State& estado) {
  const int32_t n = static_cast<int32_t>(estado.range(0));
  auto mide = [n](int hilos) {
    const double cpu = SegundosDeCpu();
    const auto inicio = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RecorreLote(n, hilos, {}));
    const std::chrono::duration<double> pasado = std::chrono::steady_clock::now() - inicio;
    return Ritmo{n / pasado.count(), (SegundosDeCpu() - cpu) * 1e9 / n};
  };
  Ritmo uno{}, todos{};
  for (auto _ : estado) {
    uno = mide(1);
    todos = mide(Nucleos);
  }
  estado.counters["tiradas/s 1 hilo"] = uno.TiradasPorSegundo;
  estado.counters["tiradas/s todos"] = todos.TiradasPorSegundo;
  estado.counters["hilos"] = Nucleos;
  estado.counters["escalado"] = todos.TiradasPorSegundo / uno.TiradasPorSegundo;
  estado.counters["escalado/hilos"] = todos.TiradasPorSegundo / uno.TiradasPorSegundo / Nucleos;
  estado.counters["ns cpu/tirada 1 hilo"] = uno.NanosegundosDeCpu;
  estado.counters["ns cpu/tirada todos"] = todos.NanosegundosDeCpu;
}
BENCHMARK(Escalado)->Arg(1 << 29)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 1000 experiments of 10^6 throws on every core beside one run of their 10^9
// throws, in the same iteration and in the order A B B A, so that a change in the
// machine's load falls on both alike. The experiments are the same run with a count
// at each one's end, so the ratio shows what those counts and the stretches cost.
void BloquesFrenteAUnaCorrida(benchmark::State& estado) {
  constexpr int32_t Tiradas = 1000000, Experimentos = 1000;
  using Reloj = std::chrono::steady_clock;
  double bloques = 0, corrida = 0;
  auto mideBloques = [&] {
    const auto inicio = Reloj::now();
    int64_t cortes = 0;
    RecorreBloques(Tiradas, Experimentos, Nucleos, [&](int64_t, const std::vector<int32_t>& c) {
      for (int32_t x : c) cortes += x;
    });
    bloques += std::chrono::duration<double>(Reloj::now() - inicio).count();
    return cortes;
  };
  auto mideCorrida = [&] {
    const auto inicio = Reloj::now();
    const int64_t cortes = RecorreLote(Tiradas * Experimentos, Nucleos, {}).Final.Cortes;
    corrida += std::chrono::duration<double>(Reloj::now() - inicio).count();
    return cortes;
  };
  for (auto _ : estado) {
    const int64_t a = mideBloques(), b = mideCorrida(), c = mideCorrida(), d = mideBloques();
    if (a != b || c != d || a != c) {
      estado.SkipWithError("the experiments do not add up to the run");
      return;
    }
  }
  const double veces = 2.0 * estado.iterations();
  estado.counters["s 1000 x 10^6"] = bloques / veces;
  estado.counters["s 10^9"] = corrida / veces;
  estado.counters["proporcion"] = bloques / corrida;
  estado.counters["ns/tirada 1000 x 10^6"] = bloques / veces * 1e9 / (1.0 * Tiradas * Experimentos);
  estado.counters["hilos"] = Nucleos;
}
BENCHMARK(BloquesFrenteAUnaCorrida)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Many short experiments beside one run of as many throws, 10^8 in all, on every
// core and in the order A B B A as above: ten million of 10 throws and a hundred
// million of one, each as the tool counts them without --csv (how many had each
// count). The limits: 3 and 6 times the run.
void CortosFrenteAUnaCorrida(benchmark::State& estado) {
  const auto tiradas = static_cast<int32_t>(estado.range(0));
  const int32_t experimentos = 100000000 / tiradas;
  using Reloj = std::chrono::steady_clock;
  double cortos = 0, corrida = 0;
  auto mideCortos = [&] {
    const auto inicio = Reloj::now();
    int64_t cortes = 0;
    for (const auto& [c, veces] : FrecuenciaDeBloques(tiradas, experimentos, Nucleos))
      cortes += c * veces;
    cortos += std::chrono::duration<double>(Reloj::now() - inicio).count();
    return cortes;
  };
  auto mideCorrida = [&] {
    const auto inicio = Reloj::now();
    const int64_t cortes = RecorreLote(tiradas * experimentos, Nucleos, {}).Final.Cortes;
    corrida += std::chrono::duration<double>(Reloj::now() - inicio).count();
    return cortes;
  };
  for (auto _ : estado) {
    const int64_t a = mideCortos(), b = mideCorrida(), c = mideCorrida(), d = mideCortos();
    if (a != b || c != d || a != c) {
      estado.SkipWithError("the experiments do not add up to the run");
      return;
    }
  }
  const double veces = 2.0 * estado.iterations();
  estado.counters["ms experimentos"] = cortos / veces * 1e3;
  estado.counters["ms 10^8"] = corrida / veces * 1e3;
  estado.counters["proporcion"] = cortos / corrida;
  estado.counters["limite"] = tiradas == 1 ? 6 : 3;
  estado.counters["hilos"] = Nucleos;
}
BENCHMARK(CortosFrenteAUnaCorrida)
    ->Arg(10)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole cycle as a user runs it: `lanzil-lote 2147483647`, on the path the
// processor allows, with the portable path forced, and with the program that
// LANZIL_LOTE_ANTERIOR names (an earlier build, to measure against in the same
// run); each one's three lines shown once the benchmarks are done.
std::vector<std::pair<std::string, std::string>> LineasCiclo;

// One run of `Orden 2147483647`: its wall time and its output.
struct Corrida {
  double Segundos = 0;
  std::string Salida;
  bool Bien = false;
};

Corrida CorreCiclo(const std::string& Orden) {
  Corrida c;
  const auto inicio = std::chrono::steady_clock::now();
  std::FILE* programa = popen((Orden + " 2147483647 2>/dev/null").c_str(), "r");
  if (!programa) return c;
  char trozo[256];
  while (std::fgets(trozo, sizeof trozo, programa)) c.Salida += trozo;
  c.Bien = pclose(programa) == 0;
  c.Segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  return c;
}

void CicloCompleto(benchmark::State& estado, const std::string& Nombre, const std::string& Orden) {
  for (auto _ : estado) {
    const Corrida c = CorreCiclo(Orden);
    estado.SetIterationTime(c.Segundos);
    if (!c.Bien) {
      estado.SkipWithError("lanzil-lote failed");
      return;
    }
    LineasCiclo.emplace_back(Nombre, c.Salida);
  }
  estado.counters["tiradas/s"] =
      benchmark::Counter(2147483647.0 * estado.iterations(), benchmark::Counter::kIsRate);
}

// The laboratory's whole cycle beside the seed's, `lanzil-lote 2147483647` with
// and without --longitud and --separacion, in the order A B B A so that a change
// in the machine's load falls on both alike; the limit is 1.5 times the seed's.
void CicloLaboratorio(benchmark::State& estado, const std::string& Nombre,
                      const std::string& Opciones) {
  const std::string programa = LANZIL_LOTE_PROGRAMA;
  double semilla = 0, laboratorio = 0;
  for (auto _ : estado) {
    const Corrida a = CorreCiclo(programa), b = CorreCiclo(programa + " " + Opciones),
                  c = CorreCiclo(programa + " " + Opciones), d = CorreCiclo(programa);
    if (!(a.Bien && b.Bien && c.Bien && d.Bien)) {
      estado.SkipWithError("lanzil-lote failed");
      return;
    }
    semilla += a.Segundos + d.Segundos;
    laboratorio += b.Segundos + c.Segundos;
    estado.SetIterationTime((a.Segundos + b.Segundos + c.Segundos + d.Segundos) / 4);
    LineasCiclo.emplace_back(Nombre, b.Salida);
  }
  estado.counters["s semilla"] = semilla / (2.0 * estado.iterations());
  estado.counters["s laboratorio"] = laboratorio / (2.0 * estado.iterations());
  estado.counters["proporcion"] = laboratorio / semilla;
  estado.counters["limite"] = 1.5;
}

void RegistraCiclos() {
  const std::string programa = LANZIL_LOTE_PROGRAMA;
  std::vector<std::pair<std::string, std::string>> ordenes = {
      {"CicloCompleto", programa},
      {"CicloCompleto/sin vectores", "LANZIL_SIN_VECTORES=1 " + programa}};
  if (const char* anterior = std::getenv("LANZIL_LOTE_ANTERIOR"))
    ordenes.emplace_back("CicloCompleto/anterior", anterior);
  for (const auto& [nombre, orden] : ordenes)
    benchmark::RegisterBenchmark(nombre.c_str(), CicloCompleto, nombre, orden)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (const auto& [nombre, opciones] : std::vector<std::pair<std::string, std::string>>{
           {"CicloLaboratorio/31 sobre 40", "--longitud 31 --separacion 40"},
           {"CicloLaboratorio/3 sobre 2", "--longitud 3 --separacion 2"}})
    benchmark::RegisterBenchmark(nombre.c_str(), CicloLaboratorio, nombre, opciones)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  RegistraCiclos();
  CorreBenchmarks(argc, argv);
  for (const auto& [nombre, lineas] : LineasCiclo)
    std::printf("\n%s, lanzil-lote 2147483647:\n%s", nombre.c_str(), lineas.c_str());
  return 0;
}
