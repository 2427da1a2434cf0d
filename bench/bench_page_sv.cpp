// Throws per second of the batch page's run in the real main window on a real
// display, beside a plain loop that makes the same passes but lets every box
// repaint on every pass; then the peak resident memory of long runs.
//   bench_page_sv velocidad [throws of the plain loop's longest run]
//   bench_page_sv memoria
// Each in a process of its own, so that the memory figures start fresh.
// Needs a display (DISPLAY set): bench/paginasv.sh starts one in Xvfb.
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "acercade.h"
#include "aplicacion.h"
#include "cajas.h"
#include "cuentas.h"
#include "extended.h"
#include "lanzil.h"
#include "paginasv.h"
#include "textos.h"
#include "tirada.h"

namespace {

long PicoResidenteKiB() {
  rusage Uso{};
  getrusage(RUSAGE_SELF, &Uso);
  return Uso.ru_maxrss;
}

// Counts the paint events of one widget: how often the screen caught up.
class CuentaPinturas : public QObject {
 public:
  int Pinturas = 0;
  bool eventFilter(QObject*, QEvent* Evento) override {
    Pinturas += Evento->type() == QEvent::Paint;
    return false;
  }
};

// A run of the page itself, started by its button as a click would.
double RunDePagina(int32_t Tiradas, int* Pinturas = nullptr, double* Duracion = nullptr) {
  Form1->SBResetSV->click();
  Form1->ETiradasRealizar->setText(Texto8(TextoEntero(Tiradas)));
  CuentaPinturas Cuenta;
  Form1->ENTiradasSV->installEventFilter(&Cuenta);
  QElapsedTimer Reloj;
  Reloj.start();
  Form1->SBTirarSV->click();
  const double Segundos = static_cast<double>(Reloj.nsecsElapsed()) * 1e-9;
  Form1->ENTiradasSV->removeEventFilter(&Cuenta);
  if (TiradasSV != Tiradas) std::fprintf(stderr, "el run hizo %d tiradas\n", TiradasSV);
  if (Pinturas) *Pinturas = Cuenta.Pinturas;
  if (Duracion) *Duracion = Segundos;
  return Tiradas / Segundos;
}

// The same passes with nothing held: every write repaints at the next pass.
double BuclePlano(int32_t Tiradas) {
  Form1->SBResetSV->click();
  QElapsedTimer Reloj;
  Reloj.start();
  for (int32_t Pasada = 0; Pasada < Tiradas; ++Pasada) {
    Aplicacion->ProcesaMensajes();
    if (!TiraYMuestraSV()) break;
  }
  Aplicacion->ProcesaMensajes();
  const double Segundos = static_cast<double>(Reloj.nsecsElapsed()) * 1e-9;
  return Tiradas / Segundos;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "bench_page_sv necesita una pantalla: arráncalo con bench/paginasv.sh\n");
    return 77;
  }
  const std::string Modo = argc > 1 ? argv[1] : "velocidad";
  const int32_t MaximoPlano = argc > 2 ? std::atoi(argv[2]) : 1000000;
  auto Lanzil = ArrancaAplicacion(argc, argv);
  CreaVentanas(*Lanzil);
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) {
    std::fprintf(stderr, "la ventana no llega a mostrarse\n");
    return 1;
  }
  Form1->PageControl1->setCurrentWidget(Form1->VariasVeces);
  QTest::qWait(200);

  if (Modo == "memoria") {
    // Peak resident memory after a run of 10^5 and then after one of 10^7 more.
    std::printf("%-10s %22s\n", "tiradas", "pico residente (KiB)");
    std::printf("%-10s %22ld\n", "0", PicoResidenteKiB());
    RunDePagina(100000);
    std::printf("%-10d %22ld\n", 100000, PicoResidenteKiB());
    std::fflush(stdout);
    const double Largo = RunDePagina(10000000);
    std::printf("%-10d %22ld   (%.0f tir/s)\n", 10000000, PicoResidenteKiB(), Largo);
    Lanzil->Cierra();
    return 0;
  }

  std::printf("%-10s %16s %16s %8s %20s\n", "tiradas", "run (tir/s)", "plano (tir/s)", "razón",
              "pinturas del run/s");
  for (int32_t Tiradas : {100000, 1000000}) {
    int Pinturas = 0;
    double Duracion = 0;
    const double Run = RunDePagina(Tiradas, &Pinturas, &Duracion);
    if (Tiradas > MaximoPlano) {
      std::printf("%-10d %16.0f %16s %8s %20.1f\n", Tiradas, Run, "-", "-", Pinturas / Duracion);
    } else {
      const double Plano = BuclePlano(Tiradas);
      std::printf("%-10d %16.0f %16.0f %8.1f %20.1f\n", Tiradas, Run, Plano, Run / Plano,
                  Pinturas / Duracion);
    }
    std::fflush(stdout);
  }

  Lanzil->Cierra();
  return 0;
}
