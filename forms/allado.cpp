#include "allado.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// How far down the screen's height lets a window of height Alto stand at its
// top, from the top Arriba it asks for.
int Baja(int Arriba, int Alto, QRect Pantalla) {
  return std::max(Pantalla.top(), std::min(Arriba, Pantalla.bottom() + 1 - Alto));
}

// The window's height: its own, but no taller than the screen unless Minima is.
int AltoEn(QSize Nueva, QSize Minima, QRect Pantalla) {
  return std::min(Nueva.height(), std::max(Minima.height(), Pantalla.height()));
}

qint64 Area(QRect R) {
  return R.isEmpty() ? 0 : qint64(R.width()) * R.height();
}

}  // namespace

QRect LugarAlLado(QRect Junto, QSize Nueva, QSize Minima, QRect Pantalla) {
  const int Alto = AltoEn(Nueva, Minima, Pantalla);
  const int Nivel = Baja(Junto.top(), Alto, Pantalla);
  const int Derecha = Pantalla.right() - Junto.right();
  const int Izquierda = Junto.left() - Pantalla.left();
  if (Derecha >= Nueva.width()) return {Junto.right() + 1, Nivel, Nueva.width(), Alto};
  if (Izquierda >= Nueva.width()) return {Junto.left() - Nueva.width(), Nivel, Nueva.width(), Alto};
  // Narrower, on the wider side, before it covers anything.
  const int Legible = std::min(Minima.width(), Nueva.width());
  if (Derecha >= Izquierda && Derecha >= Legible) return {Junto.right() + 1, Nivel, Derecha, Alto};
  if (Izquierda >= Legible) return {Pantalla.left(), Nivel, Izquierda, Alto};
  // It must cover some of Junto: at its least width, against one edge of the
  // screen, level with Junto or at the screen's top or bottom, wherever it
  // covers the least (the wider side, then level tops, where they tie).
  const int Ancho = std::min(Legible, Pantalla.width());
  const int Xs[] = {Derecha >= Izquierda ? Pantalla.right() + 1 - Ancho : Pantalla.left(),
                    Derecha >= Izquierda ? Pantalla.left() : Pantalla.right() + 1 - Ancho};
  const int Ys[] = {Nivel, Pantalla.top(), Pantalla.bottom() + 1 - Alto};
  QRect Mejor;
  qint64 Tapa = -1;
  for (int Y : Ys)
    for (int X : Xs) {
      const QRect Lugar(X, std::max(Y, Pantalla.top()), Ancho, Alto);
      const qint64 Cubre = Area(Lugar & Junto);
      if (Tapa < 0 || Cubre < Tapa) {
        Mejor = Lugar;
        Tapa = Cubre;
      }
    }
  return Mejor;
}

QSize TamanoAlLado(QSize Junto, QSize Nueva, QSize Minima, QRect Pantalla) {
  const int Sitio = Pantalla.width() - Junto.width();
  const int Legible = std::min(Minima.width(), Nueva.width());
  const int Ancho = std::min(Nueva.width(), std::max(Sitio, std::min(Legible, Pantalla.width())));
  return {Ancho, AltoEn(Nueva, Minima, Pantalla)};
}

bool SePuedenColocarVentanas() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ColocaAlLado(QWidget* Ventana, const QWidget* Junto, QSize Minima) {
  if (!Ventana || !Junto || !Junto->isVisible()) return;
  QScreen* Pantalla = Junto->screen();
  if (!Pantalla) return;
  const QRect Marco = Junto->frameGeometry();
  const QRect Cliente = Junto->geometry();
  // The frame that the window manager puts round the first, round the second too.
  const QSize Bordes(Marco.width() - Cliente.width(), Marco.height() - Cliente.height());
  const QRect Sitio = Pantalla->availableGeometry();
  Ventana->setScreen(Pantalla);
  if (!SePuedenColocarVentanas()) {
    Ventana->resize(TamanoAlLado(Marco.size(), Ventana->size() + Bordes, Minima + Bordes, Sitio) -
                    Bordes);
    // The compositor places it; as Junto's transient it stays above Junto, and
    // a compositor that places a transient by its parent does so.
    (void)Ventana->winId();  // makes its native window
    if (QWindow* Nativa = Ventana->windowHandle())
      Nativa->setTransientParent(Junto->window()->windowHandle());
    return;
  }
  const QRect Lugar = LugarAlLado(Marco, Ventana->size() + Bordes, Minima + Bordes, Sitio);
  Ventana->resize(Lugar.size() - Bordes);
  Ventana->move(Lugar.topLeft());
}
