#include "pixeles.h"

#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// For each of M screen pixels, the picture pixel of N that it shows. Each
// picture pixel takes a block of the whole factor or one more; the larger
// blocks are spread evenly from both edges inwards, mirrored, so that the edges
// get the same (the larger), and an odd one left over goes to the middle.
std::vector<int> Muestras(int N, int M) {
  std::vector<int> Bloque(N, M / N);
  const int Extra = M - (M / N) * N;
  const int Mitad = N / 2;
  const int Pares = Extra / 2;
  const auto Techo = [](int64_t a, int64_t b) { return static_cast<int>((a + b - 1) / b); };
  for (int i = 0; i < Mitad; ++i)
    if (Techo(static_cast<int64_t>(i + 1) * Pares, Mitad) >
        Techo(static_cast<int64_t>(i) * Pares, Mitad)) {
      ++Bloque[i];
      ++Bloque[N - 1 - i];
    }
  if (Extra % 2) ++Bloque[N % 2 ? Mitad : Mitad - 1];
  std::vector<int> Fuente;
  Fuente.reserve(M);
  for (int i = 0; i < N; ++i) Fuente.insert(Fuente.end(), Bloque[i], i);
  return Fuente;
}

}  // namespace

QImage AEscalaDePantalla(const QImage& Fuente, qreal Factor) {
  if (Fuente.isNull() || Factor <= 0) return Fuente;
  const QImage Origen = Fuente.format() == QImage::Format_ARGB32_Premultiplied
                            ? Fuente
                            : Fuente.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int Ancho = std::max(1, static_cast<int>(std::lround(Origen.width() * Factor)));
  const int Alto = std::max(1, static_cast<int>(std::lround(Origen.height() * Factor)));
  const std::vector<int> Columnas = Muestras(Origen.width(), Ancho);
  const std::vector<int> Filas = Muestras(Origen.height(), Alto);
  QImage Escalada(Ancho, Alto, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < Alto; ++y) {
    const auto* De = reinterpret_cast<const QRgb*>(Origen.constScanLine(Filas[y]));
    auto* A = reinterpret_cast<QRgb*>(Escalada.scanLine(y));
    for (int x = 0; x < Ancho; ++x) A[x] = De[Columnas[x]];
  }
  Escalada.setDevicePixelRatio(Factor);
  return Escalada;
}

void DibujaEnPixeles(QPainter& Pintor, QPoint En, const QImage& Fuente) {
  const qreal Factor = Pintor.device() ? Pintor.device()->devicePixelRatioF() : 1.0;
  if (Factor == 1.0) {
    Pintor.drawImage(En, Fuente);
    return;
  }
  // Where the corner falls on the screen, moved back to a whole pixel: a corner
  // between two pixels would sample the picture again.
  const QPointF Pantalla = Pintor.deviceTransform().map(QPointF(En));
  const QPointF Entero(std::floor(Pantalla.x() + 0.5), std::floor(Pantalla.y() + 0.5));
  const QPointF Logico = Pintor.deviceTransform().inverted().map(Entero);
  Pintor.drawImage(Logico, AEscalaDePantalla(Fuente, Factor));
}
