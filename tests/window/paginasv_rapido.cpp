// The batch run at the throw's pace: the message pass made only when something
// is queued, the boxes written only when something can see them. Whatever
// reaches the window during a run (an event from another thread, a key, a
// timer, a menu) finds the figures of every throw made so far.
#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "aplicacion.h"
#include "paginasv_util.h"
#ifdef LANZIL_LOTE_PROGRAMA
#include "programa.h"
#endif
#include "textos.h"
#include "tirada.h"

namespace {

// What the three boxes must show for the tallies as they stand.
std::vector<std::string> CifrasDeLasCuentas() {
  std::string Estimacion;
  if (CortesSV > 0) {
    char TextoPi[LargoTextoReal];
    EscribeTextoReal(LeeReal6(EstimaPi(TiradasSV, CortesSV)), TextoPi);
    Estimacion.assign(TextoPi, LargoTextoReal);
  }
  return {TiradasSV > 0 ? TextoEntero(TiradasSV) : "", CortesSV > 0 ? TextoEntero(CortesSV) : "",
          Estimacion};
}

class RapidoSV : public PaginaSV {
 protected:
  std::vector<std::string> Cajas() const { return {Tiradas(), Cortes(), Estimacion()}; }

  // Called by every handler under test: the boxes against the tallies.
  void Mira() {
    ++Vistas;
    if (Cajas() != CifrasDeLasCuentas()) ++Rancias;
    if (TiradasSV != UltimasTiradas) ++ConTiradasNuevas;
    UltimasTiradas = TiradasSV;
  }
  int Vistas = 0, Rancias = 0, ConTiradasNuevas = 0;
  int32_t UltimasTiradas = -1;
};

// Receives events posted from another thread.
class ReceptorDeEventos : public QObject {
 public:
  explicit ReceptorDeEventos(std::function<void()> Accion) : Accion(std::move(Accion)) {}

 protected:
  void customEvent(QEvent*) override { Accion(); }

 private:
  std::function<void()> Accion;
};

TEST(ColaVigilada, SeEnganchaAlDespachadorDeUnix) {
  QAbstractEventDispatcher* Despachador = QAbstractEventDispatcher::instance();
  ASSERT_NE(Despachador, nullptr);
  const bool Unix = Despachador->inherits("QEventDispatcherUNIX");
  // Chosen at start-up unless the environment chose, and not left behind.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
    EXPECT_TRUE(Unix) << Despachador->metaObject()->className();
  }
#ifdef LANZIL_QT_PRIVADO
  EXPECT_EQ(Aplicacion->VigiaEnganchada(), Unix);
#else
  EXPECT_FALSE(Aplicacion->VigiaEnganchada());
#endif
}

TEST(ColaVigilada, VeCadaFuenteDeTrabajo) {
  ProgramaEnMarcha();
  auto Vacia = [] {
    // A few passes take whatever earlier tests left queued.
    for (int i = 0; i < 100 && Aplicacion->HayMensajes(); ++i) Aplicacion->ProcesaMensajes();
    Aplicacion->ProcesaMensajes();
  };
  int Recibidos = 0;
  ReceptorDeEventos Receptor([&] { ++Recibidos; });

  Vacia();
  if (Aplicacion->VigiaEnganchada()) {
    EXPECT_FALSE(Aplicacion->HayMensajes()) << "nada en cola y aun así una pasada";
  } else {
    EXPECT_TRUE(Aplicacion->HayMensajes());
  }

  // An event posted here, and one from another thread.
  QCoreApplication::postEvent(&Receptor, new QEvent(QEvent::User));
  EXPECT_TRUE(Aplicacion->HayMensajes());
  Aplicacion->ProcesaMensajes();
  EXPECT_EQ(Recibidos, 1);
  Vacia();
  std::thread Otro([&] { QCoreApplication::postEvent(&Receptor, new QEvent(QEvent::User)); });
  Otro.join();
  EXPECT_TRUE(Aplicacion->HayMensajes());
  Aplicacion->ProcesaMensajes();
  EXPECT_EQ(Recibidos, 2);

  // An event that a handler posts while the pass is sending stays for the next.
  ReceptorDeEventos Eco([&] { QCoreApplication::postEvent(&Receptor, new QEvent(QEvent::User)); });
  Vacia();
  QCoreApplication::postEvent(&Eco, new QEvent(QEvent::User));
  Aplicacion->ProcesaMensajes();
  EXPECT_TRUE(Aplicacion->HayMensajes());
  Aplicacion->ProcesaMensajes();
  EXPECT_EQ(Recibidos, 3);

  // A deferred delete that no pass at this depth may send is no work: Qt's pass
  // would skip it as well.
  Vacia();
  QPointer<QObject> Diferido = new QObject;
  Diferido->deleteLater();
  Aplicacion->ProcesaMensajes();
  EXPECT_FALSE(Diferido.isNull());
  if (Aplicacion->VigiaEnganchada()) {
    EXPECT_FALSE(Aplicacion->HayMensajes());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Diferido.isNull());

  // A timer, which wakes nothing: seen once due, within a few checks, and fired
  // by the pass that follows, with few passes before it.
  Vacia();
  bool Disparado = false;
  QTimer::singleShot(3, Qt::PreciseTimer, [&] { Disparado = true; });
  int Pasadas = 0;
  const auto Limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!Disparado && std::chrono::steady_clock::now() < Limite) {
    if (Aplicacion->HayMensajes()) {
      ++Pasadas;
      Aplicacion->ProcesaMensajes();
    }
  }
  EXPECT_TRUE(Disparado);
  if (Aplicacion->VigiaEnganchada()) {
    EXPECT_LT(Pasadas, 50);
  }
}

TEST_F(RapidoSV, EventosYTeclasDeOtroHiloVenLasCifrasAlDia) {
  constexpr int Eventos = 300;
  int Teclas = 0;
  ReceptorDeEventos Receptor([&] { Mira(); });
  // The key's handler too: seen before the count box takes the key.
  struct FiltroTeclas : QObject {
    std::function<void()> Accion;
    bool eventFilter(QObject*, QEvent* Evento) override {
      if (Evento->type() == QEvent::KeyPress) Accion();
      return false;
    }
  } Filtro;
  Filtro.Accion = [&] {
    ++Teclas;
    Mira();
  };
  Ventana->ETiradasRealizar->installEventFilter(&Filtro);
  // Made here: an input event made without a device makes Qt's keyboard or
  // mouse device, which the other thread would leave behind.
  std::vector<std::pair<QObject*, QEvent*>> Entradas;
  for (int i = 0; i < 3; ++i) {
    for (QEvent::Type Tipo : {QEvent::KeyPress, QEvent::KeyRelease})
      Entradas.push_back(
          {Ventana->ETiradasRealizar, new QKeyEvent(Tipo, Qt::Key_9, Qt::NoModifier, "9")});
  }
  const QPointF Centro = QRectF(Ventana->SBPararSV->rect()).center();
  const QPointF Global = Ventana->SBPararSV->mapToGlobal(Centro);
  Entradas.push_back(
      {Ventana->SBPararSV, new QMouseEvent(QEvent::MouseButtonPress, Centro, Global, Qt::LeftButton,
                                           Qt::LeftButton, Qt::NoModifier)});
  Entradas.push_back(
      {Ventana->SBPararSV, new QMouseEvent(QEvent::MouseButtonRelease, Centro, Global,
                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier)});
  std::thread Emisor([&] {
    size_t Siguiente = 0;
    auto Publica = [&](int n) {
      for (int k = 0; k < n; ++k, ++Siguiente)
        QCoreApplication::postEvent(Entradas[Siguiente].first, Entradas[Siguiente].second);
    };
    for (int i = 0; i < Eventos; ++i) {
      QCoreApplication::postEvent(&Receptor, new QEvent(QEvent::User));
      if (i % 100 == 50) Publica(2);  // a key, pressed and let go
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Publica(2);  // a click on "Parar"
  });
  Ventana->ETiradasRealizar->setFocus();
  Empieza("2147483647");
  Emisor.join();
  Ventana->ETiradasRealizar->removeEventFilter(&Filtro);
  EXPECT_EQ(Vistas, Eventos + 3);
  EXPECT_EQ(Teclas, 3);
  EXPECT_EQ(Rancias, 0);
  // The run threw between the events, and the keys went into the count box.
  EXPECT_GE(ConTiradasNuevas, 2);
  EXPECT_EQ(Cuenta(), "2147483647999");
  EXPECT_EQ(Cajas(), CifrasDeLasCuentas());
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(RapidoSV, UnTemporizadorVeLasCifrasAlDia) {
  int Disparos = 0;
  QTimer Temporizador;
  Temporizador.setInterval(1);
  QObject::connect(&Temporizador, &QTimer::timeout, [&] {
    Mira();
    if (++Disparos == 40) Clic(Ventana->SBPararSV);
  });
  Temporizador.start();
  Empieza("2147483647");
  Temporizador.stop();
  EXPECT_EQ(Disparos, 40);
  EXPECT_EQ(Rancias, 0);
  EXPECT_GE(ConTiradasNuevas, 2);
  EXPECT_EQ(Cajas(), CifrasDeLasCuentas());
}

TEST_F(RapidoSV, UnMenuAbiertoRetieneElRunSinGastarProcesador) {
  int32_t AlAbrir = -1, Durante = -1, AlCerrar = -1;
  int Despertares = 0;
  bool Abierto = false;
  QMetaObject::Connection Cuenta;
  // In the run's first message pass, as a click on the menu bar would be.
  QTimer::singleShot(0, [&] {
    AlAbrir = TiradasSV;
    Ventana->Ayuda1->popup(Ventana->mapToGlobal(QPoint(40, 0)));
    Abierto = QApplication::activePopupWidget() == Ventana->Ayuda1;
    Cuenta = QObject::connect(QAbstractEventDispatcher::instance(),
                              &QAbstractEventDispatcher::awake, [&] { ++Despertares; });
    QTimer::singleShot(40, [&] {
      Durante = TiradasSV;
      Mira();
    });
    QTimer::singleShot(80, [&] {
      AlCerrar = TiradasSV;
      QObject::disconnect(Cuenta);
      Ventana->Ayuda1->close();
    });
  });
  Empieza("10");
  EXPECT_TRUE(Abierto);
  EXPECT_EQ(AlAbrir, 0);
  EXPECT_EQ(Durante, 0);
  EXPECT_EQ(AlCerrar, 0);
  EXPECT_EQ(Rancias, 0);
  // Asleep while the menu stands open: woken by the two timers and little else,
  // where a loop that kept polling would wake many thousands of times.
  EXPECT_LT(Despertares, 100);
  EXPECT_EQ(TiradasSV, 10);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

#ifdef LANZIL_LOTE_PROGRAMA
// Built where lanzil-lote is (not in the sanitizers' build, slow for it anyway).
TEST_F(RapidoSV, CienMillonesDeTiradasComoLanzilLote) {
  Empieza("100000000");
  ASSERT_EQ(TiradasSV, 100000000);
  const Salida Lote = Ejecuta({"100000000"});
  ASSERT_EQ(Lote.Codigo, 0) << Lote.Errores.toStdString();
  EXPECT_EQ(Linea(Lote.Estandar, 0).toStdString(), "Número de Tiradas: " + Tiradas());
  EXPECT_EQ(Linea(Lote.Estandar, 1).toStdString(), "Número de Cortes: " + Cortes());
  EXPECT_EQ(Linea(Lote.Estandar, 2).toStdString(), "Valor de PI actual: " + Estimacion());
}

#endif

}  // namespace
