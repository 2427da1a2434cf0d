// The batch run counted a stretch at a time between two checks of the queue: the
// same figures and the same generator state as one throw after another, at every
// count that cuts a stretch or the vector path's reach, and whatever a handler
// does in the middle of a run (a look at the figures, a throw of the other page,
// "Parar") happens between two throws, as throw by throw.
#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "aplicacion.h"
#include "paginasv_util.h"
#include "textos.h"
#include "tirada.h"
#include "veredicto_escalar.h"

namespace {

// Throw by throw from State: the crossings of the next Tiradas throws.
int32_t CortesUnaAUna(uint32_t& Estado, int64_t Tiradas) {
  const uint32_t Guardado = Semilla;
  Semilla = Estado;
  int32_t Cortes = 0;
  for (int64_t i = 0; i < Tiradas; ++i) Cortes += CortaSV() ? 1 : 0;
  Estado = Semilla;
  Semilla = Guardado;
  return Cortes;
}

std::vector<std::string> CifrasDe(int32_t Tiradas, int32_t Cortes) {
  std::string Estimacion;
  if (Cortes > 0) {
    char TextoPi[LargoTextoReal];
    EscribeTextoReal(LeeReal6(EstimaPi(Tiradas, Cortes)), TextoPi);
    Estimacion.assign(TextoPi, LargoTextoReal);
  }
  return {Tiradas > 0 ? TextoEntero(Tiradas) : "", Cortes > 0 ? TextoEntero(Cortes) : "",
          Estimacion};
}

class TramosSV : public PaginaSV {
 protected:
  std::vector<std::string> Cajas() const { return {Tiradas(), Cortes(), Estimacion()}; }
};

// Counts on both sides of the scalar stretch's end (64), of the first stretch
// (1024), of the longest one (2^20), and a few long odd ones; from a generator
// state that no run starts from, after a throw of the other page.
TEST_F(TramosSV, CadaCuentaComoUnaTiradaTrasOtra) {
  const int32_t Cuentas[] = {1,    2,    63,    64,    65,      1000,    1023,    1024,
                             1025, 4097, 65537, 99991, 1048575, 1048576, 1048577, 7340033};
  Clic(Ventana->SBTirarVer);
  for (int32_t n : Cuentas) {
    // Without the watcher every pass is a full one, throw by throw: the long
    // counts add nothing there but time.
    if (!Aplicacion->VigiaEnganchada() && n > 100000) continue;
    SCOPED_TRACE(n);
    Clic(Ventana->SBResetSV);
    uint32_t Esperado = Semilla;
    const int32_t Cortes = CortesUnaAUna(Esperado, n);
    Empieza(QString::number(n));
    EXPECT_EQ(TiradasSV, n);
    EXPECT_EQ(CortesSV, Cortes);
    EXPECT_EQ(Semilla, Esperado);
    EXPECT_EQ(Cajas(), CifrasDe(n, Cortes));
  }
}

// Receives the events that another thread posts during a run.
class Receptor : public QObject {
 public:
  explicit Receptor(std::function<void()> Accion) : Accion(std::move(Accion)) {}

 protected:
  void customEvent(QEvent*) override { Accion(); }

 private:
  std::function<void()> Accion;
};

// A long run at full pace with events from another thread: each handler finds
// the boxes showing the tallies and the generator just past the run's throws;
// the twentieth throws once on the other page, whose two draws then fall between
// two of the run's; the fortieth stops the run, after which the run makes the
// throw of its pass and no more. Every figure seen is that of throwing one
// needle after another with the other page's throw in its place.
TEST_F(TramosSV, ManejadoresEntreDosTiradasDeUnRunRapido) {
  struct Vista {
    int32_t Tiradas, Cortes;
    uint32_t Semilla;
    bool CajasAlDia;
  };
  std::vector<Vista> Vistas;
  int32_t TiradasAlTirarVer = -1, TiradasAlParar = -1;
  uint32_t TrasElRun = 0;  // generator after the run's throws up to the other page's
  Receptor R([&] {
    Vistas.push_back({TiradasSV, CortesSV, Semilla, Cajas() == CifrasDe(TiradasSV, CortesSV)});
    if (Vistas.size() == 20) {
      TiradasAlTirarVer = TiradasSV;
      TrasElRun = Semilla;
      Clic(Ventana->SBTirarVer);
    } else if (Vistas.size() == 40) {
      // The button's handler itself, which leaves nothing queued (a click's
      // repaint would end the stretch by itself).
      TiradasAlParar = TiradasSV;
      Ventana->SBPararSVClick();
    }
  });
  std::atomic<bool> Fin = false;
  std::thread Emisor([&] {
    while (!Fin) {
      QCoreApplication::postEvent(&R, new QEvent(QEvent::User));
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  Empieza("2147483647");
  Fin = true;
  Emisor.join();
  QCoreApplication::removePostedEvents(&R);

  ASSERT_GE(Vistas.size(), 40u);
  ASSERT_GE(TiradasAlTirarVer, 1);
  EXPECT_EQ(TiradasVer, 1);
  EXPECT_EQ(TiradasSV, TiradasAlParar + 1);
  EXPECT_LT(TiradasSV, 2147483647);
  // The reference, throw by throw, checked at every figure a handler saw.
  uint32_t Estado = 0;
  int32_t Hechas = 0, Cortes = 0;
  for (size_t i = 0; i < 40; ++i) {
    const Vista& v = Vistas[i];
    SCOPED_TRACE(i + 1);
    ASSERT_GE(v.Tiradas, Hechas);
    Cortes += CortesUnaAUna(Estado, v.Tiradas - Hechas);
    Hechas = v.Tiradas;
    EXPECT_EQ(v.Cortes, Cortes);
    EXPECT_EQ(v.Semilla, Estado);
    EXPECT_TRUE(v.CajasAlDia) << v.Tiradas << " " << v.Cortes;
    if (i + 1 == 20) {
      EXPECT_EQ(Estado, TrasElRun);
      Estado = SaltaSemilla(Estado, 2);  // the other page's two draws
    }
  }
  Cortes += CortesUnaAUna(Estado, TiradasSV - Hechas);
  EXPECT_EQ(CortesSV, Cortes);
  EXPECT_EQ(Semilla, Estado);
  EXPECT_EQ(Cajas(), CifrasDe(TiradasSV, CortesSV));
}

}  // namespace
