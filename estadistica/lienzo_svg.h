#pragma once
// The SVG backend of the drawing interface: a document written shape by shape,
// for the pictures that the browser's pages show and let the user download, and
// lanzil-lote's SVG pictures.
#include <string>
#include <vector>

#include "lienzo.h"

class LienzoSvg : public Lienzo {
 public:
  // Titulo and Descripcion go into the document's own fields.
  LienzoSvg(int Ancho, int Alto, const std::string& Titulo, const std::string& Descripcion);

  void Linea(PuntoDibujo Desde, PuntoDibujo Hasta, Color Trazo, double Grosor, bool Nitida = true,
             bool Rayas = false) override;
  void Rectangulo(double X, double Y, double Ancho, double Alto, Color Relleno) override;
  void Marco(double X, double Y, double Ancho, double Alto, Color Trazo, Color Relleno) override;
  void Polilinea(const std::vector<PuntoDibujo>& Puntos, Color Trazo, double Grosor) override;
  void Poligono(const std::vector<PuntoDibujo>& Puntos, Color Relleno) override;
  void Circulo(PuntoDibujo Centro, double Radio, Color Relleno) override;
  // Each one path.
  void Segmentos(std::span<const PuntoDibujo> Extremos, Color Trazo, double Grosor) override;
  void Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color Relleno) override;
  void Texto(double X, double Y, const std::string& Texto, double Pixeles = 14,
             Anclaje Ancla = Anclaje::Inicio, double Giro = 0, Color Tono = {0, 0, 0}) override;
  void Recorta(double X, double Y, double Ancho, double Alto) override;
  void FinRecorte() override;
  // An estimate (AnchoTexto): the browser measures with its own fonts.
  double AnchoDe(const std::string& Texto, double Pixeles = 14) const override;

  std::string Documento() const;

 private:
  std::string Cuerpo;
  std::string Cabecera;
  int Recortes = 0;
};

// About how wide Texto is in the pictures' face (DejaVu Sans) at Pixeles: the room a
// legend leaves for it, with no font at hand to measure.
double AnchoTexto(const std::string& Texto, double Pixeles = 14);

// x with Decimales decimals and a decimal comma.
std::string TextoDecimal(double x, int Decimales);
