#pragma once
// The raster backend of the drawing interface (estadistica/lienzo.h): each shape
// drawn with QPainter on the painter's device, lanzil-lote's PNG pictures.
#include <QColor>
#include <QFont>
#include <QPainter>

#include "lienzo.h"

inline QColor ColorQt(Color c) {
  return QColor(c.R, c.G, c.B, c.A);
}

// The labels' face, the same on every machine that has the project's fonts.
QFont LetraDibujo(int Pixeles = 14);

class LienzoPintor : public Lienzo {
 public:
  // Draws with Pintor, which must stay active while this lives.
  explicit LienzoPintor(QPainter& Pintor) : Pintor(Pintor) {}

  void Linea(PuntoDibujo Desde, PuntoDibujo Hasta, Color Trazo, double Grosor, bool Nitida = true,
             bool Rayas = false) override;
  void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno) override;
  void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno) override;
  void Polilinea(const std::vector<PuntoDibujo>& Puntos, Color Trazo, double Grosor) override;
  void Poligono(const std::vector<PuntoDibujo>& Puntos, Color Relleno) override;
  void Circulo(PuntoDibujo Centro, double Radio, Color Relleno) override;
  void Segmentos(std::span<const PuntoDibujo> Extremos, Color Trazo, double Grosor) override;
  void Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color Relleno) override;
  // At the nearest whole pixel size: Qt's faces come in whole pixels.
  void Texto(double X, double Y, const std::string& Texto, double Pixeles = 14,
             Anclaje Ancla = Anclaje::Inicio, double Giro = 0, Color Tono = {0, 0, 0}) override;
  void Recorta(double X, double Y, double Ancho, double Alto) override;
  void FinRecorte() override;
  // Measured in the face itself.
  double AnchoDe(const std::string& Texto, double Pixeles = 14) const override;

 private:
  QPainter& Pintor;
};
