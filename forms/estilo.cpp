#include "estilo.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include "colores.h"

namespace {

// The colour of the middle of a pane that the style draws with this button colour.
QRgb CaraDelPanel(const QStyle& Base, QColor Boton) {
  QImage Muestra(32, 32, QImage::Format_RGB32);
  Muestra.fill(Qt::magenta);
  QStyleOptionTabWidgetFrame Opcion;
  Opcion.rect = Muestra.rect();
  Opcion.palette = PaletaClasica();
  Opcion.palette.setColor(QPalette::Button, Boton);
  QPainter Pintor(&Muestra);
  Base.drawPrimitive(QStyle::PE_FrameTabWidget, &Opcion, &Pintor, nullptr);
  Pintor.end();
  return Muestra.pixel(16, 16) & RGB_MASK;
}

// The grey that the style lightens to the face; the face itself where no grey
// does (a style that paints the pane in the window colour, say).
QColor BuscaBotonPestanas(const QStyle& Base) {
  const QRgb Cara = ColorCara & RGB_MASK;
  for (int Gris = qRed(ColorCara); Gris >= qRed(ColorCara) - 32; --Gris) {
    const QRgb Hallada = CaraDelPanel(Base, QColor(Gris, Gris, Gris));
    if (Hallada == Cara) return QColor(Gris, Gris, Gris);
    if (qRed(Hallada) < qRed(Cara)) break;
  }
  return QColor(ColorCara);
}

}  // namespace

TEstiloClasico::TEstiloClasico() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
  BotonPestanas = BuscaBotonPestanas(*baseStyle());
}

void TEstiloClasico::drawPrimitive(PrimitiveElement Elemento, const QStyleOption* Opcion,
                                   QPainter* Pintor, const QWidget* Widget) const {
  if (Elemento == PE_FrameTabWidget) {
    if (const auto* Panel = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(Opcion)) {
      QStyleOptionTabWidgetFrame Propia = *Panel;
      Propia.palette.setColor(QPalette::Button, BotonPestanas);
      QProxyStyle::drawPrimitive(Elemento, &Propia, Pintor, Widget);
      return;
    }
  }
  if (Elemento == PE_FrameTabBarBase) {
    if (const auto* Base = qstyleoption_cast<const QStyleOptionTabBarBase*>(Opcion)) {
      QStyleOptionTabBarBase Propia = *Base;
      Propia.palette.setColor(QPalette::Button, BotonPestanas);
      QProxyStyle::drawPrimitive(Elemento, &Propia, Pintor, Widget);
      return;
    }
  }
  QProxyStyle::drawPrimitive(Elemento, Opcion, Pintor, Widget);
}

void TEstiloClasico::drawControl(ControlElement Elemento, const QStyleOption* Opcion,
                                 QPainter* Pintor, const QWidget* Widget) const {
  if (Elemento == CE_TabBarTabShape) {
    if (const auto* Pestana = qstyleoption_cast<const QStyleOptionTab*>(Opcion)) {
      QStyleOptionTab Propia = *Pestana;
      Propia.palette.setColor(QPalette::Button, BotonPestanas);
      QProxyStyle::drawControl(Elemento, &Propia, Pintor, Widget);
      // The selected tab is one with the page below it: flat face inside its
      // outline, where Fusion shades it lighter towards the top.
      if ((Pestana->state & State_Selected) && Pestana->shape == QTabBar::RoundedNorth)
        Pintor->fillRect(Pestana->rect.adjusted(2, 2, -2, 0), QColor(ColorCara));
      return;
    }
  }
  QProxyStyle::drawControl(Elemento, Opcion, Pintor, Widget);
}

void PonEstiloClasico() {
  QApplication::setStyle(new TEstiloClasico);
}
