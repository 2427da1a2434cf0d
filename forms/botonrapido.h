#pragma once
// TBotonRapido: our TSpeedButton. It acts on a mouse click only (no focus, no
// access key), with its glyph above the caption and the hand pointer. Pressed,
// its glyph and caption move one pixel down and right, as on a classic speed
// button.
#include <QIcon>
#include <QString>
#include <QToolButton>

class TBotonRapido : public QToolButton {
  Q_OBJECT
  // A 32 x 16 picture: the normal image on the left, the disabled one on the
  // right; the colour of the bottom-left pixel is transparent.
  Q_PROPERTY(QString glifo READ Glifo WRITE PonGlifo)

 public:
  explicit TBotonRapido(QWidget* Padre = nullptr);

  QString Glifo() const { return RutaGlifo; }
  void PonGlifo(const QString& Ruta);

 protected:
  void paintEvent(QPaintEvent* Evento) override;

 private:
  QString RutaGlifo;
  // The glyph at the screen's density, made when that changes.
  QIcon GlifoEnPantalla;
  qreal FactorGlifo = 0;
};

// The icon of a two-image glyph: left half Normal, right half Disabled, at
// Factor screen pixels per pixel of the picture.
QIcon IconoDeGlifo(const QString& Ruta, qreal Factor = 1.0);
