#pragma once
// The backend of a page's canvas: the picture as a flat list of numbers that the
// page copies onto its canvas call by call (web/sitio/lienzo-capas.js), nothing
// worked out there but where the numbers go.
//
// Each shape is a layer: nine numbers, its type (TipoCapa), red, green, blue,
// alpha (0 to 255), width, the count of its coordinates, a text's anchor (0 start,
// 1 centre, 2 end) and angle; then its coordinates. The texts go into Rotulos, one
// a line, in the order of their layers.
#include <cstdint>
#include <string>
#include <vector>

#include "lienzo.h"

enum class TipoCapa : int32_t {
  Rectangulos = 1,  // X, Y, ancho, alto of each, filled
  Segmentos = 2,    // X1, Y1, X2, Y2 of each, stroked Grosor wide with flat ends
  Poligono = 3,     // the corners of one polygon, filled
  Cuadros = 4,      // the centres of squares Grosor wide, filled
  Texto = 5,        // X, Y (the baseline) of the text, Grosor pixels high
  Recorte = 6,      // X, Y, ancho, alto: what follows, up to FinRecorte, is cut to it
  FinRecorte = 7,
  Polilinea = 8,  // its points, stroked Grosor wide with round joins
  Circulo = 9,    // the centre of a disc of radius Grosor, filled
};

class LienzoPlano : public Lienzo {
 public:
  // A canvas smooths every line: Nitida ones keep to pixel centres, and dashes
  // are segments of their own.
  void Linea(PuntoDibujo Desde, PuntoDibujo Hasta, Color Trazo, double Grosor, bool Nitida = true,
             bool Rayas = false) override;
  void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno) override;
  void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno) override;
  void Polilinea(const std::vector<PuntoDibujo>& Puntos, Color Trazo, double Grosor) override;
  void Poligono(const std::vector<PuntoDibujo>& Puntos, Color Relleno) override;
  void Circulo(PuntoDibujo Centro, double Radio, Color Relleno) override;
  void Segmentos(std::span<const PuntoDibujo> Extremos, Color Trazo, double Grosor) override;
  void Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color Relleno) override;
  void Texto(double X, double Y, const std::string& Texto, double Pixeles = 14,
             Anclaje Ancla = Anclaje::Inicio, double Giro = 0, Color Tono = {0, 0, 0}) override;
  void Recorta(double X, double Y, double Ancho, double Alto) override;
  void FinRecorte() override;
  // An estimate (AnchoTexto): the browser measures with its own fonts.
  double AnchoDe(const std::string& Texto, double Pixeles = 14) const override;

  std::vector<float> Plano;
  std::string Rotulos;

 private:
  void Capa(TipoCapa Tipo, Color Tinta, double Grosor, size_t Coordenadas,
            Anclaje Ancla = Anclaje::Inicio, double Giro = 0);
  void Pon(std::span<const PuntoDibujo> Puntos);
};
