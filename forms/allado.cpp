#include "allado.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint LugarAlLado(QRect Junto, QSize Nueva, QRect Pantalla) {
  const int Derecha = Pantalla.right() - Junto.right();
  const int Izquierda = Junto.left() - Pantalla.left();
  int x;
  if (Derecha >= Nueva.width())
    x = Junto.right() + 1;
  else if (Izquierda >= Nueva.width())
    x = Junto.left() - Nueva.width();
  else if (Derecha >= Izquierda)
    x = Pantalla.right() + 1 - Nueva.width();
  else
    x = Pantalla.left();
  x = std::max(x, Pantalla.left());
  const int y =
      std::max(Pantalla.top(), std::min(Junto.top(), Pantalla.bottom() + 1 - Nueva.height()));
  return {x, y};
}

void ColocaAlLado(QWidget* Ventana, const QWidget* Junto) {
  if (!Ventana || !Junto || !Junto->isVisible()) return;
  const QScreen* Pantalla = Junto->screen();
  if (!Pantalla) return;
  const QRect Marco = Junto->frameGeometry();
  const QRect Cliente = Junto->geometry();
  // The frame that the window manager puts round the first, round the second too.
  const QSize Bordes(Marco.width() - Cliente.width(), Marco.height() - Cliente.height());
  Ventana->move(LugarAlLado(Marco, Ventana->size() + Bordes, Pantalla->availableGeometry()));
}
