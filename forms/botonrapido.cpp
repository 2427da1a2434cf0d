#include "botonrapido.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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

void TBotonRapido::paintEvent(QPaintEvent*) {
  QStylePainter Pintor(this);
  QStyleOptionToolButton Opcion;
  initStyleOption(&Opcion);
  // The bevel first, bare; then the glyph and caption over it, where the style
  // would put them, shifted by whatever the style does not shift itself.
  QStyleOptionToolButton Bisel = Opcion;
  Bisel.text.clear();
  Bisel.icon = QIcon();
  Pintor.drawComplexControl(QStyle::CC_ToolButton, Bisel);
  QStyleOptionToolButton Rotulo = Opcion;
  const int Marco = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Opcion, this);
  Rotulo.rect = style()
                    ->subControlRect(QStyle::CC_ToolButton, &Opcion, QStyle::SC_ToolButton, this)
                    .adjusted(Marco, Marco, -Marco, -Marco);
  if (Opcion.state & (QStyle::State_Sunken | QStyle::State_On)) {
    const int dx = 1 - style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Opcion, this);
    const int dy = 1 - style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Opcion, this);
    Rotulo.rect.translate(dx, dy);
  }
  Pintor.drawControl(QStyle::CE_ToolButtonLabel, Rotulo);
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
