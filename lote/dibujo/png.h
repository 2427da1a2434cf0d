#pragma once
// A raster picture as a PNG file, written here with zlib: 8-bit RGB, each row
// unfiltered, deflated at zlib's fastest level, in bands of rows on several
// threads that join into one stream. Qt's writer filters every row every way to
// pick the best (most of its time), and its API gives no choice.
#include <QIODevice>
#include <QImage>

// The picture (of QImage::Format_RGB32, the alpha byte ignored) into Destino;
// false where a write fails.
bool EscribePng(QIODevice& Destino, const QImage& Imagen);
