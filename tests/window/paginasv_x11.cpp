// The batch run with a real display: input from the X server reaches the GUI
// thread through the window system's reader thread, and the run must see it
// as promptly as an event of its own. Needs Xvfb (tests/e2e/paginasv_x11.sh).
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "aplicacion.h"
#include "paginasv_util.h"

namespace {

using Reloj = std::chrono::steady_clock;

double Milisegundos(Reloj::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// xdotool on the window, in its client coordinates.
bool Xdotool(const std::string& Ordenes) {
  return std::system(("xdotool " + Ordenes + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Centro(QWidget* Ventana, QWidget* Control) {
  const QPoint P = Control->mapTo(Ventana, Control->rect().center());
  return std::to_string(P.x()) + " " + std::to_string(P.y());
}

TEST_F(PaginaSV, UnaTeclaYUnClicDeVerdadLlegaDuranteUnRunLargo) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Ventana.get()));
  QTest::qWait(500);
  EXPECT_TRUE(Aplicacion->VigiaEnganchada());
  const std::string Id = std::to_string(Ventana->winId());
  const std::string Cuenta = Centro(Ventana.get(), Ventana->ETiradasRealizar);
  const std::string Parar = Centro(Ventana.get(), Ventana->SBPararSV);

  Reloj::time_point Enviado, Atendido;
  int32_t AlAtender = -1;
  int RunsAlAtender = -1;
  QObject::connect(Ventana->SBPararSV, &QAbstractButton::clicked, [&] {
    Atendido = Reloj::now();
    AlAtender = TiradasSV;
    RunsAlAtender = RunsEnCursoSV;
  });
  // The same click with no run, the thread asleep until it comes, for what
  // xdotool and the X server take themselves.
  ASSERT_TRUE(Xdotool("mousemove --window " + Id + " " + Cuenta + " click 1"));
  ASSERT_TRUE(Xdotool("mousemove --window " + Id + " " + Parar));
  QTest::qWait(300);
  {
    QEventLoop Espera;
    QObject::connect(Ventana->SBPararSV, &QAbstractButton::clicked, &Espera, &QEventLoop::quit);
    QTimer::singleShot(5000, &Espera, &QEventLoop::quit);
    std::thread Clic([&] {
      Enviado = Reloj::now();
      Xdotool("click 1");
    });
    Espera.exec();
    Clic.join();
  }
  ASSERT_GE(AlAtender, 0) << "el clic en Parar no llegó sin run";
  const double MsSinRun = Milisegundos(Atendido - Enviado);
  AlAtender = -1;
  QTest::qWait(300);

  bool Hecho = false;
  std::thread Usuario;
  // Once the run is going: a click in the count box and a key typed there, then
  // a click on "Parar", all through the X server.
  QTimer::singleShot(300, [&] {
    Usuario = std::thread([&] {
      Hecho = Xdotool("mousemove --window " + Id + " " + Cuenta + " click 1") &&
              Xdotool("sleep 0.3 key End type 5") &&
              Xdotool("sleep 0.3 mousemove --window " + Id + " " + Parar + " sleep 0.2");
      Enviado = Reloj::now();
      Hecho = Hecho && Xdotool("click 1");
    });
  });
  Empieza("2000000000");
  Usuario.join();
  ASSERT_TRUE(Hecho) << "xdotool falló";
  ASSERT_GE(AlAtender, 0) << "el clic en Parar no llegó";
  // Handled inside the run, which then made exactly the one throw of its pass.
  EXPECT_EQ(RunsAlAtender, 1);
  EXPECT_EQ(TiradasSV, AlAtender + 1);
  EXPECT_LT(TiradasSV, 2000000000);
  EXPECT_EQ(this->Cuenta(), "20000000005");
  // From the start of the click's xdotool (a process of its own) to the handler,
  // beside the same without a run.
  const double Ms = Milisegundos(Atendido - Enviado);
  std::printf(
      "clic en Parar atendido %.2f ms después de lanzar xdotool, tras %d tiradas; "
      "sin run, %.2f ms\n",
      Ms, AlAtender, MsSinRun);
  RecordProperty("LatenciaClicMs", std::to_string(Ms));
  RecordProperty("LatenciaClicSinRunMs", std::to_string(MsSinRun));
}

}  // namespace
