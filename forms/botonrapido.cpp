#include "botonrapido.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "pixeles.h"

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
  // On a denser screen the glyph is drawn as a bitmap, each pixel a block:
  // the style would smooth it up from 16 x 16.
  const qreal Factor = devicePixelRatioF();
  if (Factor != 1.0 && !RutaGlifo.isEmpty()) {
    if (Factor != FactorGlifo) {
      GlifoEnPantalla = IconoDeGlifo(RutaGlifo, Factor);
      FactorGlifo = Factor;
    }
    Rotulo.icon = GlifoEnPantalla;
  }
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

QIcon IconoDeGlifo(const QString& Ruta, qreal Factor) {
  QImage Glifo = QImage(Ruta).convertToFormat(QImage::Format_ARGB32);
  if (Glifo.isNull()) return {};
  // The transparent colour made transparent in the picture itself, so that
  // scaling carries it as it carries every other pixel.
  const QRgb Transparente = Glifo.pixel(0, Glifo.height() - 1);
  for (int y = 0; y < Glifo.height(); ++y)
    for (int x = 0; x < Glifo.width(); ++x)
      if (Glifo.pixel(x, y) == Transparente) Glifo.setPixel(x, y, qRgba(0, 0, 0, 0));
  const int Lado = Glifo.width() / 2;
  auto Mitad = [&](int Desde) {
    return QPixmap::fromImage(
        AEscalaDePantalla(Glifo.copy(Desde, 0, Lado, Glifo.height()), Factor));
  };
  QIcon Icono;
  Icono.addPixmap(Mitad(0), QIcon::Normal);
  Icono.addPixmap(Mitad(Lado), QIcon::Disabled);
  return Icono;
}
