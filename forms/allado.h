#pragma once
// Where a second window opens beside a first (the help viewer beside the main
// window), rather than wherever the window manager puts it, over the first.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The place and size, frame included, of a window of size Nueva (frame
// included) beside Junto on the screen Pantalla, never smaller than Minima
// (the least it can be read at) unless the screen is: to Junto's right where
// the screen has room, else to its left, their tops level (or as high as the
// screen lets it). Where neither side has room, it is narrowed to the wider
// side rather than cover anything; where even Minima does not fit there, it
// takes Minima's width where it covers the least of Junto. It is never taller
// than the screen.
QRect LugarAlLado(QRect Junto, QSize Nueva, QSize Minima, QRect Pantalla);

// The size alone, where the window system places the windows itself (a
// Wayland compositor): small enough that the screen has room for Junto (of
// size Junto) beside it, and no smaller than Minima unless the screen is.
QSize TamanoAlLado(QSize Junto, QSize Nueva, QSize Minima, QRect Pantalla);

// Sizes and places Ventana, not yet shown, beside Junto, whose frame it
// assumes it will get too, on Junto's screen; Minima is the least client
// area it can be read at. Where the window system does not let a program place
// its windows, only the size is chosen, and Ventana is made Junto's transient
// (kept above it, and placed by it where the compositor does that).
void ColocaAlLado(QWidget* Ventana, const QWidget* Junto, QSize Minima);

// False where the window system places every window itself (Wayland).
bool SePuedenColocarVentanas();
