// The batch page's run in the real main window on a real display: throws per
// second of the run (10^6, 10^8 and 10^9 throws) beside the loop it replaced (a
// full message pass and every box written on every pass), beside the bare throw
// and the run's vector counting alone, the latency of events that reach the window
// during a run, and the peak resident memory of long runs.
//   bench_page_sv velocidad [throws of the old loop's longest run]
//   bench_page_sv latencia
//   bench_page_sv memoria
// Each in a process of its own, so that the memory figures start fresh.
// Needs a display (DISPLAY set): bench/paginasv.sh starts one in Xvfb.
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "acercade.h"
#include "aplicacion.h"
#include "cajas.h"
#include "cuentas.h"
#include "extended.h"
#include "lanzil.h"
#include "paginasv.h"
#include "textos.h"
#include "tirada.h"
#include "veredicto.h"
#include "veredicto_escalar.h"

namespace {

using Reloj = std::chrono::steady_clock;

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

struct Medida {
  double TiradasPorSegundo = 0;
  double PinturasPorSegundo = 0;
};

// A run of the page itself, started by its button as a click would.
Medida RunDePagina(int32_t Tiradas) {
  Form1->SBResetSV->click();
  Form1->ETiradasRealizar->setText(Texto8(TextoEntero(Tiradas)));
  CuentaPinturas Cuenta;
  Form1->ENTiradasSV->installEventFilter(&Cuenta);
  QElapsedTimer Cronometro;
  Cronometro.start();
  Form1->SBTirarSV->click();
  const double Segundos = static_cast<double>(Cronometro.nsecsElapsed()) * 1e-9;
  Form1->ENTiradasSV->removeEventFilter(&Cuenta);
  if (TiradasSV != Tiradas) std::fprintf(stderr, "el run hizo %d tiradas\n", TiradasSV);
  return {Tiradas / Segundos, Cuenta.Pinturas / Segundos};
}

// The run as it was: Qt's full message pass before every throw, every throw's
// figures written at once, and the boxes' repaints held to the same 16 ms.
Medida RunDeAntes(int32_t Tiradas) {
  Form1->SBResetSV->click();
  QLineEdit* Cajas[] = {Form1->ENTiradasSV, Form1->ENCortesSV, Form1->EValorPiActualSV};
  auto Retiene = [&](bool Si) {
    for (QLineEdit* Caja : Cajas) Caja->setUpdatesEnabled(!Si);
  };
  CuentaPinturas Cuenta;
  Form1->ENTiradasSV->installEventFilter(&Cuenta);
  QElapsedTimer Pantalla;
  bool Retenida = false;
  PararSV = false;
  QElapsedTimer Cronometro;
  Cronometro.start();
  for (int32_t Pasada = 0; Pasada < Tiradas; ++Pasada) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!Retenida) Retiene(Retenida = true);
    if (!TiraYMuestraSV()) break;
    if (!Pantalla.isValid() || Pantalla.hasExpired(IntervaloPantallaSV)) {
      Retiene(Retenida = false);
      Pantalla.start();
    }
    if (PararSV) break;
  }
  Retiene(false);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  const double Segundos = static_cast<double>(Cronometro.nsecsElapsed()) * 1e-9;
  Form1->ENTiradasSV->removeEventFilter(&Cuenta);
  return {Tiradas / Segundos, Cuenta.Pinturas / Segundos};
}

void Velocidad(int32_t MaximoAntes) {
  std::printf("cola vigilada: %s\n", Aplicacion->VigiaEnganchada() ? "sí" : "no");
  std::printf("%-10s %14s %14s %8s %12s %12s\n", "tiradas", "run (tir/s)", "antes (tir/s)", "razón",
              "pint. run/s", "pint. antes/s");
  for (int32_t Tiradas : {1000000, 100000000, 1000000000}) {
    const Medida Run = RunDePagina(Tiradas);
    if (Tiradas > MaximoAntes) {
      std::printf("%-10d %14.0f %14s %8s %12.1f %12s\n", Tiradas, Run.TiradasPorSegundo, "-", "-",
                  Run.PinturasPorSegundo, "-");
    } else {
      const Medida Antes = RunDeAntes(Tiradas);
      std::printf("%-10d %14.0f %14.0f %8.1f %12.1f %12.1f\n", Tiradas, Run.TiradasPorSegundo,
                  Antes.TiradasPorSegundo, Run.TiradasPorSegundo / Antes.TiradasPorSegundo,
                  Run.PinturasPorSegundo, Antes.PinturasPorSegundo);
    }
    std::fflush(stdout);
  }
  // The floor: the throw alone, with nothing written and no pass.
  const uint32_t Inicial = Semilla;
  QElapsedTimer Cronometro;
  Cronometro.start();
  int32_t Cortes = 0;
  for (int i = 0; i < 100000000; ++i) Cortes += CortaSV();
  const double Segundos = static_cast<double>(Cronometro.nsecsElapsed()) * 1e-9;
  Semilla = Inicial;
  std::printf("la tirada sola (CortaSV): %.0f tir/s (%d cortes)\n", 1e8 / Segundos, Cortes);
  // And the run's own counting alone: the vector path over 10^9 throws in one go.
  uint32_t Estado = Inicial;
  Cronometro.start();
  const int32_t CortesTramo = CuentaCortesSV(Estado, 1000000000);
  const double SegundosTramo = static_cast<double>(Cronometro.nsecsElapsed()) * 1e-9;
  std::printf("el camino %s solo (CuentaCortesSV): %.0f tir/s (%d cortes)\n",
              CaminoElegido().Nombre, 1e9 / SegundosTramo, CortesTramo);
}

// An event that carries the moment it was posted.
class EventoSellado : public QEvent {
 public:
  explicit EventoSellado(Reloj::time_point Enviado)
      : QEvent(static_cast<QEvent::Type>(QEvent::User + 7)), Enviado(Enviado) {}
  Reloj::time_point Enviado;
};

// Times taken off the GUI thread by the system (the machine is shared): an
// event that waited across one of them measures the machine, not the loop.
long Expulsiones() {
  rusage Uso{};
  getrusage(RUSAGE_THREAD, &Uso);
  return Uso.ru_nivcsw;
}

class ReceptorSellado : public QObject {
 public:
  std::vector<double> Microsegundos, SinExpulsion;
  size_t Cuantos = 0;
  long UltimasExpulsiones = Expulsiones();

 protected:
  void customEvent(QEvent* Evento) override {
    const auto Ahora = Reloj::now();
    const auto* Sellado = static_cast<EventoSellado*>(Evento);
    const double Us = std::chrono::duration<double, std::micro>(Ahora - Sellado->Enviado).count();
    Microsegundos.push_back(Us);
    const long Ahora_ = Expulsiones();
    if (Ahora_ == UltimasExpulsiones) SinExpulsion.push_back(Us);
    UltimasExpulsiones = Ahora_;
    if (Microsegundos.size() == Cuantos) Form1->SBPararSV->click();
  }
};

void Resume(const char* Que, std::vector<double> Us) {
  if (Us.empty()) return;
  std::sort(Us.begin(), Us.end());
  auto Percentil = [&](double p) { return Us[std::min(Us.size() - 1, size_t(p * Us.size()))]; };
  std::printf("%-34s %6zu %10.1f %10.1f %10.1f %10.1f\n", Que, Us.size(), Percentil(0.5),
              Percentil(0.9), Percentil(0.99), Us.back());
}

// Events posted from another thread once a millisecond, and a precise 1 ms
// timer, during a run: from the post (or the deadline) to the handler.
void Latencia(bool Antes, bool Oculta = false) {
  Form1->PageControl1->setCurrentWidget(Oculta ? Form1->DeUnaEnUna : Form1->VariasVeces);
  QTest::qWait(100);
  constexpr size_t Eventos = 3000;
  ReceptorSellado Receptor;
  Receptor.Cuantos = Eventos;
  Receptor.Microsegundos.reserve(Eventos);
  std::vector<double> Timer;
  Timer.reserve(2 * Eventos);
  Reloj::time_point Plazo;
  QTimer Temporizador;
  Temporizador.setTimerType(Qt::PreciseTimer);
  Temporizador.setSingleShot(true);
  QObject::connect(&Temporizador, &QTimer::timeout, [&] {
    const auto Ahora = Reloj::now();
    Timer.push_back(std::chrono::duration<double, std::micro>(Ahora - Plazo).count());
    Plazo = Reloj::now() + std::chrono::milliseconds(1);
    Temporizador.start(1);
  });
  std::atomic<bool> Fin = false;
  std::thread Emisor([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (size_t i = 0; i < Eventos && !Fin; ++i) {
      QCoreApplication::postEvent(&Receptor, new EventoSellado(Reloj::now()));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  Form1->SBResetSV->click();
  Plazo = Reloj::now() + std::chrono::milliseconds(1);
  Temporizador.start(1);
  if (Antes) {
    RunDeAntes(TopeTiradas);
  } else {
    Form1->ETiradasRealizar->setText("2147483647");
    Form1->SBTirarSV->click();
  }
  Fin = true;
  Emisor.join();
  Temporizador.stop();
  QCoreApplication::removePostedEvents(&Receptor);
  std::printf("%s%s, %d tiradas\n", Antes ? "antes" : "run",
              Oculta ? ", con la otra página a la vista (nada que repintar)" : "", TiradasSV);
  Resume("evento de otro hilo (us)", Receptor.Microsegundos);
  Resume("  sin expulsión del hilo (us)", Receptor.SinExpulsion);
  Resume("temporizador preciso de 1 ms (us)", Timer);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "bench_page_sv necesita una pantalla: arráncalo con bench/paginasv.sh\n");
    return 77;
  }
  const std::string Modo = argc > 1 ? argv[1] : "velocidad";
  const int32_t MaximoAntes = argc > 2 ? std::atoi(argv[2]) : 1000000;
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
    // Peak resident memory after runs of 10^5, then 10^7 and 10^8 more.
    std::printf("%-10s %22s\n", "tiradas", "pico residente (KiB)");
    std::printf("%-10s %22ld\n", "0", PicoResidenteKiB());
    for (int32_t Tiradas : {100000, 10000000, 100000000}) {
      const Medida Run = RunDePagina(Tiradas);
      std::printf("%-10d %22ld   (%.0f tir/s)\n", Tiradas, PicoResidenteKiB(),
                  Run.TiradasPorSegundo);
      std::fflush(stdout);
    }
  } else if (Modo == "latencia") {
    std::printf("%-34s %6s %10s %10s %10s %10s\n", "", "n", "p50", "p90", "p99", "máx");
    Latencia(false);
    Latencia(true);
    Latencia(false, true);
  } else {
    Velocidad(MaximoAntes);
  }
  Lanzil->Cierra();
  return 0;
}
