#include "centrado.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches a window for its first seconds on screen, keeping it centred with its
// frame. The window manager's frame becomes known some time after the window is
// mapped, often with no event to say so, and the manager may change it once
// more (openbox redecorates after reading the window's hints, and under load may
// shift the frame by its own margins when it applies the window's gravity). So
// the window is looked at on its own events and every 50 ms, and centred again
// whenever its frame differs from the one it was centred with or it stands off
// centre by the frame's margins, until the frame has stood for three seconds.
// That is counted from the frame's first appearance, not from the show, since a
// busy machine's window manager may take seconds to frame the window. A move by
// anyone else with the frame unchanged (the user dragging it) or hiding it ends
// the watch. Without a window manager no frame ever appears: the watch gives up
// after half a minute and the first estimate stands.
// The frame is read from the window system each time, through the QWindow: the
// widget's own frameGeometry() keeps the margins Qt read at the window's last
// move or resize, and a manager that frames the window after that, leaving the
// client where it was (openbox under load, or one started after the program),
// sends no move, so the widget would go on reporting no frame and the window
// would stay off centre by half the frame. The window is placed by its client
// area for the same reason: move() would add those stale margins.
class Centrador : public QObject {
 public:
  explicit Centrador(QWidget* Ventana) : QObject(Ventana), Ventana(Ventana) {
    Mirada.setInterval(50);
    connect(&Mirada, &QTimer::timeout, this, [this] { Mira(); });
  }

  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    if (Objeto != Ventana || Terminado) return false;
    switch (Evento->type()) {
      case QEvent::Show:
        if (!Desde.isValid() && !Evento->spontaneous()) {
          Desde.start();
          Mirada.start();
          Centra();
        }
        break;
      case QEvent::Move:
        // Only a framed window can be dragged: a move before Qt knows the frame
        // is the window manager putting the frame around it, and a shift by the
        // frame's own margins is the manager applying the window's gravity.
        if (Desde.isValid() && ConMarcoConocido() && Marco().size() == TamanoMarco &&
            Marco().topLeft() != PuestaMarco && !DesplazadaPorSuMarco())
          Termina();
        else
          Mira();
        break;
      case QEvent::Paint:
      case QEvent::WindowActivate:
      case QEvent::Resize:
        Mira();
        break;
      case QEvent::Hide:
        if (Desde.isValid()) Termina();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr qint64 PlazoCentrado = 3000;   // ms with the frame standing
  static constexpr qint64 PlazoSinMarco = 30000;  // ms with no frame at all

  // The window's frame and its margins as the window system has them now.
  QRect Marco() const {
    const QWindow* Nativa = Ventana->windowHandle();
    return Nativa ? Nativa->frameGeometry() : Ventana->frameGeometry();
  }
  QPoint Margen() const {
    const QWindow* Nativa = Ventana->windowHandle();
    return Nativa ? Nativa->geometry().topLeft() - Marco().topLeft() : QPoint();
  }
  bool ConMarcoConocido() const { return Marco().size() != Ventana->size(); }
  // Where the window stands off its centred place by exactly the frame's
  // margins: openbox, under load, may place the frame where the client was asked
  // to go, some time after the window is up and with no move event to say so.
  bool DesplazadaPorSuMarco() const {
    const QPoint Fuera = Marco().topLeft() - PuestaMarco;
    return !Fuera.isNull() && (Fuera == Margen() || Fuera == -Margen());
  }

  void Mira() {
    if (Terminado || !Desde.isValid()) return;
    const bool marco = ConMarcoConocido();
    if (marco && !ConMarco.isValid()) ConMarco.start();
    if (ConMarco.isValid() ? ConMarco.hasExpired(PlazoCentrado) : Desde.hasExpired(PlazoSinMarco))
      return Termina();
    if ((Marco().size() != TamanoMarco || DesplazadaPorSuMarco()) && Recentrados < 8) {
      ++Recentrados;
      if (marco) ConMarco.start();
      Centra();
    }
  }
  void Centra() {
    QScreen* Pantalla = Ventana->screen();
    if (!Pantalla) return;
    TamanoMarco = Marco().size();
    PuestaMarco = PosicionCentrada(TamanoMarco, Pantalla->geometry());
    Ventana->setGeometry(QRect(PuestaMarco + Margen(), Ventana->size()));
  }
  void Termina() {
    Terminado = true;
    Mirada.stop();
    deleteLater();
  }

  QWidget* Ventana;
  QTimer Mirada;
  QElapsedTimer Desde;
  QElapsedTimer ConMarco;  // since the frame last changed, once there is one
  QPoint PuestaMarco;
  QSize TamanoMarco;
  int Recentrados = 0;
  bool Terminado = false;
};

}  // namespace

QPoint PosicionCentrada(QSize Ventana, QRect Pantalla) {
  const int x = (Pantalla.width() - Ventana.width()) / 2;
  const int y = (Pantalla.height() - Ventana.height()) / 2;
  return Pantalla.topLeft() + QPoint(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

void CentraAlMostrar(QWidget* Ventana) {
  Ventana->installEventFilter(new Centrador(Ventana));
}
