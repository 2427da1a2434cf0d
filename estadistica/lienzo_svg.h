#pragma once
// An SVG document written shape by shape, for the pictures that the browser's
// pages show and let the user download: what the pictures draw with and nothing
// more. Coordinates are the picture's pixels; texts are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

struct Color {
  uint8_t R, G, B;
  uint8_t A = 255;
};

struct PuntoSvg {
  double X, Y;
};

enum class Anclaje { Inicio, Centro, Fin };

class LienzoSvg {
 public:
  // Titulo and Descripcion go into the document's own fields.
  LienzoSvg(int Ancho, int Alto, const std::string& Titulo, const std::string& Descripcion);

  // Unsmoothed (crisp) shapes keep to whole pixels, as the pictures' lines of
  // reference do; the others are smoothed.
  void Linea(PuntoSvg Desde, PuntoSvg Hasta, Color Trazo, double Grosor, bool Nitida = true,
             bool Rayas = false);
  void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno);
  void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno);
  void Polilinea(const std::vector<PuntoSvg>& Puntos, Color Trazo, double Grosor);
  void Poligono(const std::vector<PuntoSvg>& Puntos, Color Relleno);
  void Circulo(PuntoSvg Centro, double Radio, Color Relleno);
  // Y is the baseline; Giro in degrees about the anchor, counterclockwise positive.
  void Texto(double X, double Y, const std::string& Texto, int Pixeles = 14,
             Anclaje Ancla = Anclaje::Inicio, double Giro = 0);

  // What is drawn between these two is cut to the rectangle.
  void Recorta(double X, double Y, double Ancho, double Alto);
  void FinRecorte();

  std::string Documento() const;

 private:
  std::string Cuerpo;
  std::string Cabecera;
  int Recortes = 0;
};

// About how wide Texto is in the pictures' face (DejaVu Sans) at Pixeles: the room a
// legend leaves for it, with no font at hand to measure.
double AnchoTexto(const std::string& Texto, int Pixeles = 14);

// x with Decimales decimals and a decimal comma.
std::string TextoDecimal(double x, int Decimales);
