#include "imagen.h"

#include <QPainter>

TImagenLienzo::TImagenLienzo(QWidget* Padre) : QWidget(Padre) {}

void TImagenLienzo::PonDibujo(const QString& Ruta) {
  RutaDibujo = Ruta;
  Mapa = QImage(Ruta).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  update();
}

QImage& TImagenLienzo::Lienzo() {
  if (Mapa.isNull()) {
    Mapa = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    Mapa.fill(Qt::white);
  }
  return Mapa;
}

void TImagenLienzo::paintEvent(QPaintEvent*) {
  if (Mapa.isNull()) return;
  QPainter Pintor(this);
  // Drawn at its own size from the top-left corner, never stretched.
  Pintor.drawImage(0, 0, Mapa);
}
