// The single-throw page on Qt's offscreen platform: what one press of "Tirar
// una vez" costs, beside its parts (the throw alone, the board repainted, the
// needle drawn) and beside the press with the screen's repaint that follows it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "aplicacion.h"
#include "cuentas.h"
#include "extended.h"
#include "lanzil.h"
#include "paginaver.h"
#include "referencias.h"

namespace {

TForm1* Ventana() {
  static TForm1* V = [] {
    auto* Nueva = new TForm1;
    Nueva->show();
    QCoreApplication::processEvents();
    return Nueva;
  }();
  return V;
}

// The tally never nears its top here, but a long run should not stop throwing.
void VigilaTope() {
  if (TiradasVer > TopeTiradas - 1000) TiradasVer = CortesVer = 0;
}

void BM_CortaVer(benchmark::State& Estado) {
  Punto A, B;
  for (auto _ : Estado) {
    benchmark::DoNotOptimize(CortaVer(189, 184, A, B));
    benchmark::DoNotOptimize(A);
    benchmark::DoNotOptimize(B);
  }
}
BENCHMARK(BM_CortaVer);

void BM_DibujaTablero(benchmark::State& Estado) {
  Ventana();
  for (auto _ : Estado) DibujaTablero();
}
BENCHMARK(BM_DibujaTablero);

void BM_DibujaAguja(benchmark::State& Estado) {
  Ventana();
  Inicio = {94, 80};
  Fin = {127, 134};
  for (auto _ : Estado) DibujaAguja();
}
BENCHMARK(BM_DibujaAguja);

void BM_PulsacionTirar(benchmark::State& Estado) {
  TForm1* V = Ventana();
  for (auto _ : Estado) {
    VigilaTope();
    V->SBTirarVerClick();
  }
}
BENCHMARK(BM_PulsacionTirar);

void BM_PulsacionTirarYRepintado(benchmark::State& Estado) {
  TForm1* V = Ventana();
  for (auto _ : Estado) {
    VigilaTope();
    V->SBTirarVerClick();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PulsacionTirarYRepintado);

void BM_PulsacionPonerACero(benchmark::State& Estado) {
  TForm1* V = Ventana();
  for (auto _ : Estado) V->SBResetVerClick();
}
BENCHMARK(BM_PulsacionPonerACero);

}  // namespace

int main(int argc, char** argv) {
  auto Programa = ArrancaAplicacion(argc, argv, true);
  CorreBenchmarks(argc, argv);
  delete Ventana();
  return 0;
}
