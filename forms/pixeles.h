#pragma once
// Bitmaps on screens of any density, as bitmaps: every pixel of the picture
// becomes a block of screen pixels of one colour, never smoothed. At an integer
// factor each block is that factor square (pixel-doubled at 2); between them the
// blocks take one or the other of the two nearest sizes, spread evenly and
// mirrored about the middle, the larger at the edges, so that the picture's
// edges (the board's frame) come out as thick on every side.
#include <QImage>
#include <QPainter>
#include <QPoint>

// The picture at Factor screen pixels per pixel, its device pixel ratio Factor.
QImage AEscalaDePantalla(const QImage& Fuente, qreal Factor);

// Draws the picture with its top-left corner at En (in the painter's own
// units), scaled by the painter's screen density, on whole screen pixels.
void DibujaEnPixeles(QPainter& Pintor, QPoint En, const QImage& Fuente);
