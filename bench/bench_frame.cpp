// The frame's costs on Qt's offscreen platform: one message pass (which a
// batch run makes before every throw) beside Qt's own calls, and building the
// two windows at start-up.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include "acercade.h"
#include "aplicacion.h"
#include "extended.h"
#include "lanzil.h"
#include "referencias.h"

namespace {

// A pass over an empty queue: the overhead a run pays per throw when the user
// does nothing.
void BM_ProcesaMensajesColaVacia(benchmark::State& Estado) {
  TForm1 Ventana;
  Ventana.show();
  QCoreApplication::processEvents();
  for (auto _ : Estado) Aplicacion->ProcesaMensajes();
}
BENCHMARK(BM_ProcesaMensajesColaVacia);

// The same through Qt's call, and the posted events alone, for comparison.
void BM_ProcessEventsDeQt(benchmark::State& Estado) {
  TForm1 Ventana;
  Ventana.show();
  QCoreApplication::processEvents();
  for (auto _ : Estado) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
BENCHMARK(BM_ProcessEventsDeQt);

void BM_SoloEventosPendientes(benchmark::State& Estado) {
  TForm1 Ventana;
  Ventana.show();
  QCoreApplication::processEvents();
  for (auto _ : Estado) QCoreApplication::sendPostedEvents();
}
BENCHMARK(BM_SoloEventosPendientes);

// A pass that finds one event waiting (a repaint request of a box).
void BM_ProcesaMensajesConUnRepintado(benchmark::State& Estado) {
  TForm1 Ventana;
  Ventana.show();
  QCoreApplication::processEvents();
  for (auto _ : Estado) {
    Ventana.ENTiradasSV->update();
    Aplicacion->ProcesaMensajes();
  }
}
BENCHMARK(BM_ProcesaMensajesConUnRepintado);

void BM_CreaVentanaPrincipal(benchmark::State& Estado) {
  for (auto _ : Estado) {
    TForm1 Ventana;
    benchmark::DoNotOptimize(Ventana.PageControl1);
  }
}
BENCHMARK(BM_CreaVentanaPrincipal)->Unit(benchmark::kMicrosecond);

void BM_CreaCajaAcercaDe(benchmark::State& Estado) {
  for (auto _ : Estado) {
    TAboutBox Caja;
    benchmark::DoNotOptimize(Caja.OKButton);
  }
}
BENCHMARK(BM_CreaCajaAcercaDe)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  auto Programa = ArrancaAplicacion(argc, argv, true);
  CorreBenchmarks(argc, argv);
  return 0;
}
