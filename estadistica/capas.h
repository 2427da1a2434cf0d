#pragma once
// A picture laid out once as a list of layers, for every way it is drawn: an SVG
// document (SvgDeCapas), or a flat list of numbers that a canvas on a page copies
// onto itself (PlanoDeCapas), each layer one call of the canvas. Coordinates are
// the picture's pixels, y down; texts are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "lienzo_svg.h"

enum class TipoCapa : int32_t {
  Rectangulos = 1,  // X, Y, ancho, alto of each, filled
  Segmentos = 2,    // X1, Y1, X2, Y2 of each, stroked Grosor wide with flat ends
  Poligono = 3,     // the corners of one polygon, filled
  Cuadros = 4,      // the centres of squares Grosor wide, filled
  Texto = 5,        // X, Y (the baseline) of Texto, Grosor pixels high, anchored by Ancla
  Recorte = 6,      // X, Y, ancho, alto: what follows, up to FinRecorte, is cut to it
  FinRecorte = 7,
};

struct Capa {
  TipoCapa Tipo;
  Color Tinta;
  float Grosor = 1;
  std::vector<float> Coordenadas;
  std::string Texto;
  Anclaje Ancla = Anclaje::Inicio;
  float Giro = 0;  // texts only: degrees about the anchor, counterclockwise
};

struct Capas {
  int Ancho = 0, Alto = 0;
  std::string Titulo, Descripcion;
  std::vector<Capa> Lista;

  Capa& Pon(TipoCapa Tipo, Color Tinta, float Grosor = 1) {
    Lista.push_back({Tipo, Tinta, Grosor, {}, {}, Anclaje::Inicio, 0});
    return Lista.back();
  }
  void Rotulo(float X, float Y, std::string Texto, float Pixeles, Color Tinta,
              Anclaje Ancla = Anclaje::Inicio, float Giro = 0) {
    Capa& c = Pon(TipoCapa::Texto, Tinta, Pixeles);
    c.Coordenadas = {X, Y};
    c.Texto = std::move(Texto);
    c.Ancla = Ancla;
    c.Giro = Giro;
  }
  // Another picture's layers moved by (Dx, Dy), on top of these.
  void Junta(const Capas& Otra, float Dx, float Dy);
};

// The SVG document, Ancho x Alto pixels on white. A layer of many segments or
// squares is one path, so that a hundred thousand needles make a file of a few MB.
std::string SvgDeCapas(const Capas& C);

// The flat form: for each layer nine numbers, its type, red, green, blue, alpha
// (0 to 255), width, the count of its coordinates, a text's anchor (0 start,
// 1 centre, 2 end) and angle; then its coordinates. The texts go into Textos, one
// a line, in the order of their layers.
std::vector<float> PlanoDeCapas(const Capas& C, std::string& Textos);
