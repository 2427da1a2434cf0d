#pragma once
// The look of every control, whatever style the desktop asks for: Qt's Fusion,
// with the tab control's pane and tabs on the classic face colour. Fusion
// derives that pane from the button colour, a few steps lighter (202 grey on a
// 192 face), so the pages stood out from the menu bar and from the pictures
// drawn on the face; here it is given the button colour that it lightens to the
// face itself, found once by drawing a pane.
#include <QColor>
#include <QProxyStyle>

class TEstiloClasico : public QProxyStyle {
  Q_OBJECT

 public:
  TEstiloClasico();

  void drawPrimitive(PrimitiveElement Elemento, const QStyleOption* Opcion, QPainter* Pintor,
                     const QWidget* Widget = nullptr) const override;
  void drawControl(ControlElement Elemento, const QStyleOption* Opcion, QPainter* Pintor,
                   const QWidget* Widget = nullptr) const override;

 private:
  // The button colour whose pane Fusion paints in the face colour.
  QColor BotonPestanas;
};

// Makes it the application's style.
void PonEstiloClasico();
