#pragma once
// The drawing interface of the pictures. Each picture is laid out once, against
// this interface, and drawn by any backend: the SVG writer (lienzo_svg.h), which
// the browser's core and lanzil-lote use for SVG; the flat list of a page's
// canvas (lienzo_plano.h); and lanzil-lote's raster one for PNG (QPainter, in its
// drawing module). Coordinates are the picture's pixels, the origin at the top
// left corner, Y growing downwards; texts are UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Color {
  uint8_t R, G, B;
  uint8_t A = 255;  // 0 transparent, 255 opaque
};

struct PuntoDibujo {
  double X, Y;
};

// Where a text's point lies on its baseline: at its start, middle or end.
enum class Anclaje { Inicio, Centro, Fin };

class Lienzo {
 public:
  virtual ~Lienzo() = default;

  // Unsmoothed (Nitida) shapes keep to whole pixels, as the pictures' lines of
  // reference do; the others are smoothed. Rayas: dashes of 4 and gaps of 2
  // widths.
  virtual void Linea(PuntoDibujo Desde, PuntoDibujo Hasta, Color Trazo, double Grosor,
                     bool Nitida = true, bool Rayas = false) = 0;
  // Filled, unsmoothed, no outline.
  virtual void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno) = 0;
  // A one-pixel outline on the pixels from (X, Y) to (X + Ancho, Y + Alto), both
  // included, filled with Relleno inside (nothing where Relleno.A is 0).
  virtual void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno) = 0;
  // Smoothed.
  virtual void Polilinea(const std::vector<PuntoDibujo>& Puntos, Color Trazo, double Grosor) = 0;
  virtual void Poligono(const std::vector<PuntoDibujo>& Puntos, Color Relleno) = 0;
  virtual void Circulo(PuntoDibujo Centro, double Radio, Color Relleno) = 0;
  // Many shapes of one kind as one, so that a hundred thousand needles stay one
  // shape of the document. Segmentos: Extremos in pairs, from and to, smoothed,
  // with flat ends. Cuadros: squares Lado wide about each of Centros, filled,
  // unsmoothed.
  virtual void Segmentos(std::span<const PuntoDibujo> Extremos, Color Trazo, double Grosor) = 0;
  virtual void Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color Relleno) = 0;
  // In the pictures' face (DejaVu Sans) at Pixeles, in Tono; Y is the baseline,
  // Giro in degrees about the anchor, counterclockwise positive.
  virtual void Texto(double X, double Y, const std::string& Texto, double Pixeles = 14,
                     Anclaje Ancla = Anclaje::Inicio, double Giro = 0, Color Tono = {0, 0, 0}) = 0;

  // What is drawn between these two is cut to the rectangle; they do not nest.
  virtual void Recorta(double X, double Y, double Ancho, double Alto) = 0;
  virtual void FinRecorte() = 0;

  // How wide Texto is at Pixeles as this backend draws it: the room a legend
  // leaves for it.
  virtual double AnchoDe(const std::string& Texto, double Pixeles = 14) const = 0;
};
