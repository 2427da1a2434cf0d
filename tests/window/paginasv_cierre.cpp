// Closing the main window during a batch run. Each test leaves the program
// marked as terminating for good, so these live in a test program of their own
// (CTest starts it afresh for each test).
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "acercade.h"
#include "aplicacion.h"
#include "paginasv_util.h"
#include "veredicto.h"

namespace {

// A count that keeps a run at full pace going for about a second and a half
// on this build and this machine as they are now, and no more than 5*10^8:
// the pace is measured on a copy of the generator, counting as the run counts.
// A run ten times as fast as measured still outlasts the tests' 30 ms of
// timers many times over; unoptimised under the sanitizers 5*10^8 throws
// would take the best part of a minute for no more than that.
QString CuentaDeSegundoYMedio() {
  using Reloj = std::chrono::steady_clock;
  uint32_t Copia = Semilla;
  int64_t Hechas = 0;
  const Reloj::time_point Inicio = Reloj::now();
  Reloj::duration Tardo{};
  while ((Tardo = Reloj::now() - Inicio) < std::chrono::milliseconds(50)) {
    CuentaCortesSV(Copia, 1 << 16);
    Hechas += 1 << 16;
  }
  const double PorSegundo = Hechas / std::chrono::duration<double>(Tardo).count();
  const auto Cuenta = static_cast<int64_t>(1.5 * PorSegundo);
  return QString::number(std::clamp<int64_t>(Cuenta, 1000000, 500000000));
}

class CierreSV : public PaginaSV {
 protected:
  void SetUp() override {
    PaginaSV::SetUp();
    // As start-up does: the window is the application's main window.
    Aplicacion->PonPrincipal(Ventana.get());
    AboutBox = new TAboutBox;
  }
  void TearDown() override {
    delete AboutBox;
    PaginaSV::TearDown();
  }

  // A run from the program's main loop: "Empezar" waits in the queue, and the
  // loop returns only once the program is marked as terminating, so returning
  // at all shows that the end came with no further action.
  void EjecutaConRun(const QString& TextoCuenta) {
    Ventana->ETiradasRealizar->setText(TextoCuenta);
    PublicaClic(Ventana->SBTirarSV);
    Aplicacion->Ejecuta();
  }
};

TEST_F(CierreSV, CerrarDuranteUnRunEsperaASuFin) {
  bool Cerrada = false;
  int PasadasTrasCerrar = 0, PasadasVisibles = 0, PasadasTerminando = 0;
  EnCadaPasada Accion([&] {
    if (Cerrada && RunsEnCursoSV > 0) {
      ++PasadasTrasCerrar;
      PasadasVisibles += Ventana->isVisible();
      PasadasTerminando += Aplicacion->Terminando();
    }
    if (TiradasSV == 50 && !Cerrada) {
      Cerrada = true;
      Ventana->Salir1->trigger();
    }
  });
  EjecutaConRun("200");
  // The run made its whole count with the window up; then the main loop ended.
  EXPECT_TRUE(Cerrada);
  EXPECT_EQ(TiradasSV, 200);
  EXPECT_EQ(Tiradas(), "200");
  EXPECT_EQ(PasadasTrasCerrar, 149);
  EXPECT_EQ(PasadasVisibles, 149);
  // The quit event is queued behind this object's own, so the pass after the
  // close request takes it.
  EXPECT_GE(PasadasTerminando, 148);
  EXPECT_TRUE(Aplicacion->Terminando());
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(CierreSV, CerrarDuranteUnRunRapidoEsperaASuFin) {
  // Nothing acts in every pass here: the run goes at its full pace, making
  // message passes only for the two timers and what they queue.
  const QString Cuenta = CuentaDeSegundoYMedio();
  bool CerradaEnRun = false, Visible = false, Terminando = false, EnRun = false;
  QTimer::singleShot(10, [&] {
    CerradaEnRun = RunsEnCursoSV > 0;
    Ventana->Salir1->trigger();
    // A later pass, which takes the quit event before any timer.
    QTimer::singleShot(20, [&] {
      EnRun = RunsEnCursoSV > 0;
      Visible = Ventana->isVisible();
      Terminando = Aplicacion->Terminando();
    });
  });
  EjecutaConRun(Cuenta);
  EXPECT_TRUE(CerradaEnRun);
  EXPECT_TRUE(EnRun);
  EXPECT_TRUE(Visible);
  EXPECT_TRUE(Terminando);
  EXPECT_EQ(TiradasSV, Cuenta.toInt());
  EXPECT_EQ(Tiradas(), Cuenta.toStdString());
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(CierreSV, PararTrasCerrarTerminaAlAcabarLaPasada) {
  bool Cerrada = false;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 10 && !Cerrada) {
      Cerrada = true;
      Ventana->close();
    } else if (TiradasSV == 20) {
      Clic(Ventana->SBPararSV);
    }
  });
  EjecutaConRun("1000000");
  EXPECT_EQ(TiradasSV, 21);
  EXPECT_TRUE(Aplicacion->Terminando());
}

TEST_F(CierreSV, ConRunsAnidadosEsperaAlUltimo) {
  bool Anidado = false, Cerrada = false;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 3 && !Anidado) {
      Anidado = true;
      Clic(Ventana->SBTirarSV);
    } else if (TiradasSV == 5 && !Cerrada) {
      Cerrada = true;
      Ventana->close();
    }
  });
  EjecutaConRun("10");
  // The nested run's 10 throws, then the outer run's remaining 7.
  EXPECT_EQ(TiradasSV, 20);
  EXPECT_TRUE(Aplicacion->Terminando());
}

TEST_F(CierreSV, LaCajaAcercaDeAbiertaTrasCerrarSeCierraSola) {
  bool Cerrada = false, Abierta = false;
  int Resultado = -1;
  int32_t AlAbrir = -1, AlVolver = -1;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 10 && !Cerrada) {
      Cerrada = true;
      Ventana->close();
    } else if (TiradasSV == 20 && !Abierta) {
      Abierta = true;
      AlAbrir = TiradasSV;
      Resultado = AboutBox->MuestraModal();
      AlVolver = TiradasSV;
    }
  });
  EjecutaConRun("40");
  EXPECT_EQ(Resultado, 2);
  EXPECT_EQ(AlAbrir, 20);
  EXPECT_EQ(AlVolver, 20);
  EXPECT_FALSE(AboutBox->isVisible());
  EXPECT_EQ(TiradasSV, 40);
}

}  // namespace
