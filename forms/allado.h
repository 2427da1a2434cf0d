#pragma once
// Where a second window opens beside a first (the help viewer beside the main
// window), rather than wherever the window manager puts it, over the first.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner, frame included, of a window of size Nueva (frame
// included) beside Junto on the screen Pantalla: to its right where the
// screen has room, else to its left, their tops level (or as high as the
// screen lets it). Where neither side has room, against the screen's edge on
// the side with more, so that it covers as little of Junto as it can.
QPoint LugarAlLado(QRect Junto, QSize Nueva, QRect Pantalla);

// Places Ventana, not yet shown, beside Junto, whose frame it assumes it will
// get too.
void ColocaAlLado(QWidget* Ventana, const QWidget* Junto);
