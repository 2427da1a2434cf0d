#include "imagen.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "pixeles.h"

namespace {

// To a screen reader an image is a picture, not an empty client area; its
// name and description come from the form.
QAccessibleInterface* AccesibleImagen(const QString& Clase, QObject* Objeto) {
  if (Clase != QLatin1String("TImagenLienzo") || !Objeto || !Objeto->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(Objeto), QAccessible::Graphic);
}

}  // namespace

TImagenLienzo::TImagenLienzo(QWidget* Padre) : QWidget(Padre) {
  static const bool Instalada = (QAccessible::installFactory(AccesibleImagen), true);
  (void)Instalada;
}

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
  // Drawn at its own size from the top-left corner, never stretched; on a
  // denser screen each pixel a block of screen pixels, never smoothed.
  DibujaEnPixeles(Pintor, QPoint(0, 0), Mapa);
}
