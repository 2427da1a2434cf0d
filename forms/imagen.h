#pragma once
// TImagenLienzo: our TImage. It holds a bitmap that the program draws on and
// that the widget repaints by itself, so a drawing survives being covered.
#include <QImage>
#include <QString>
#include <QWidget>

#include "lienzo.h"

class TImagenLienzo : public QWidget, public TSuperficie {
  Q_OBJECT
  // A fixed picture, set in the form; without one the bitmap starts blank.
  Q_PROPERTY(QString dibujo READ Dibujo WRITE PonDibujo)

 public:
  explicit TImagenLienzo(QWidget* Padre = nullptr);

  QString Dibujo() const { return RutaDibujo; }
  void PonDibujo(const QString& Ruta);

  // The bitmap to draw on. It comes into being on first use, the widget's own
  // size, white. Repinta() after drawing so that the screen shows the result.
  QImage& Lienzo() override;
  void Repinta() override { update(); }
  bool TieneLienzo() const { return !Mapa.isNull(); }

  // The pen, the current position and the drawing calls on that bitmap.
  TLienzo Canvas{*this};

 protected:
  void paintEvent(QPaintEvent* Evento) override;

 private:
  QString RutaDibujo;
  QImage Mapa;
};
