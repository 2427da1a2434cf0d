#include "botonrapido.h"

#include <QImage>
#include <QPixmap>

TBotonRapido::TBotonRapido(QWidget* Padre) : QToolButton(Padre) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(16, 16));
}

void TBotonRapido::PonGlifo(const QString& Ruta) {
  RutaGlifo = Ruta;
  setIcon(IconoDeGlifo(Ruta));
}

QIcon IconoDeGlifo(const QString& Ruta) {
  QImage Glifo = QImage(Ruta).convertToFormat(QImage::Format_ARGB32);
  if (Glifo.isNull()) return {};
  const QRgb Transparente = Glifo.pixel(0, Glifo.height() - 1);
  for (int y = 0; y < Glifo.height(); ++y)
    for (int x = 0; x < Glifo.width(); ++x)
      if (Glifo.pixel(x, y) == Transparente) Glifo.setPixel(x, y, qRgba(0, 0, 0, 0));
  const int Lado = Glifo.width() / 2;
  QIcon Icono;
  Icono.addPixmap(QPixmap::fromImage(Glifo.copy(0, 0, Lado, Glifo.height())), QIcon::Normal);
  Icono.addPixmap(QPixmap::fromImage(Glifo.copy(Lado, 0, Lado, Glifo.height())), QIcon::Disabled);
  return Icono;
}
