#include "botonrapido.h"

#include <QBitmap>
#include <QColor>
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
  const QImage Glifo = QImage(Ruta).convertToFormat(QImage::Format_ARGB32);
  if (Glifo.isNull()) return {};
  QPixmap Mapa = QPixmap::fromImage(Glifo);
  const QRgb Transparente = Glifo.pixel(0, Glifo.height() - 1);
  Mapa.setMask(Mapa.createMaskFromColor(QColor(Transparente), Qt::MaskInColor));
  const int Lado = Glifo.width() / 2;
  QIcon Icono;
  Icono.addPixmap(Mapa.copy(0, 0, Lado, Glifo.height()), QIcon::Normal);
  Icono.addPixmap(Mapa.copy(Lado, 0, Lado, Glifo.height()), QIcon::Disabled);
  return Icono;
}
