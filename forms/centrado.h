#pragma once
// Centring a top-level window on its screen, frame included, as the form
// library does for a form that asks to be centred.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// left = (screen - window) / 2 in each direction, cut toward zero, at least 0.
QPoint PosicionCentrada(QSize Ventana, QRect Pantalla);
// Centres a window when it is next shown, and once more as soon as the
// window manager's frame around it is known (only after it is up).
void CentraAlMostrar(QWidget* Ventana);
