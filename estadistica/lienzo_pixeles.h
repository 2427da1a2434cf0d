#pragma once
// The pixel backend of the drawing interface: the shapes rasterised straight into
// an RGBA picture that a page's canvas takes whole (ImageData), so that a hundred
// thousand needles cost the page one copy instead of as many strokes. Shapes are
// smoothed by their coverage of each pixel, as a canvas smooths them; the texts are
// left for the page to write over the pixels with its own fonts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lienzo.h"

// An opaque RGBA picture, 8 bits a channel, rows from the top: an ImageData's bytes.
struct Imagen {
  int Ancho = 0, Alto = 0;
  std::vector<uint8_t> Rgba;

  void Dimensiona(int W, int H);  // every pixel white
};

// A text the backend did not draw: where and how the page writes it.
struct TextoPendiente {
  double X, Y;
  std::string Texto;
  double Pixeles;
  Anclaje Ancla;
  double Giro;
  Color Tono;
};

// The pixels touched, from (X0, Y0) up to (X1, Y1) not included; empty when X0 >= X1.
struct Zona {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  void Junta(const Zona& o);
};

class LienzoPixeles : public Lienzo {
 public:
  // Draws onto Destino, which stays the caller's and must outlive this.
  explicit LienzoPixeles(Imagen& Destino);
  ~LienzoPixeles() override;
  LienzoPixeles(const LienzoPixeles&) = delete;
  LienzoPixeles& operator=(const LienzoPixeles&) = delete;

  void Linea(PuntoDibujo Desde, PuntoDibujo Hasta, Color Trazo, double Grosor, bool Nitida = true,
             bool Rayas = false) override;
  void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno) override;
  void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno) override;
  void Polilinea(const std::vector<PuntoDibujo>& Puntos, Color Trazo, double Grosor) override;
  void Poligono(const std::vector<PuntoDibujo>& Puntos, Color Relleno) override;
  void Circulo(PuntoDibujo Centro, double Radio, Color Relleno) override;
  void Segmentos(std::span<const PuntoDibujo> Extremos, Color Trazo, double Grosor) override;
  void Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color Relleno) override;
  // Kept in Textos, in order, for the page.
  void Texto(double X, double Y, const std::string& Texto, double Pixeles = 14,
             Anclaje Ancla = Anclaje::Inicio, double Giro = 0, Color Tono = {0, 0, 0}) override;
  void Recorta(double X, double Y, double Ancho, double Alto) override;
  void FinRecorte() override;
  // An estimate (AnchoTexto): the page writes with its own fonts.
  double AnchoDe(const std::string& Texto, double Pixeles = 14) const override;

  // The smoothed strokes of one colour in a row wait and go onto the pixels
  // together: their coverage gathered in one mask, a square of the picture at a
  // time (so that it stays in the processor's cache), then the colour laid through
  // the mask in one pass. Strokes of one colour give the same pixels in any order,
  // so this is as if each were drawn in turn. It happens before any other shape,
  // at a change of colour, and here; the destructor does it too.
  void Termina();

  const std::vector<TextoPendiente>& Textos() const { return Pendientes; }
  // What the shapes drawn so far touched, once Termina has put them down.
  const Zona& Tocada() const { return Tocado; }

 private:
  struct TrazoSuave {
    PuntoDibujo A, B;
    float Grosor;
    Zona Dentro;  // its pixels, within the clip it was drawn under
  };
  template <bool Traspuesta>
  void Cubre(const TrazoSuave& T, const Zona& Cuadro);
  void Suave(PuntoDibujo A, PuntoDibujo B, Color C, double Grosor);
  void Llena(int X0, int Y0, int X1, int Y1, Color C);  // whole pixels, clipped
  void Toca(int X0, int Y0, int X1, int Y1);

  Imagen& Destino;
  Zona Recorte;  // the pixels that may be drawn
  Zona Tocado;
  std::vector<TextoPendiente> Pendientes;
  std::vector<TrazoSuave> Cola;
  Color ColorCola{0, 0, 0};
  std::vector<float> Mascara;                // the waiting strokes' coverage, 0 to 1
  std::vector<uint32_t> PorCuadro, Indices;  // the strokes that cross each square
  std::vector<float> Acumulado;              // the polygons' coverage, reused
};
