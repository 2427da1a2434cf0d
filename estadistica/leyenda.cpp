/*
 * Measures and draws a picture's legend, and words the counts of throws and experiments in
 * singular or plural. DibujaLeyenda sizes its box with the two measuring functions, then steps
 * down the rows by the same AltoRenglon.
 */
#include "leyenda.h"

#include <algorithm>

#include "textos.h"

double AltoLeyenda(size_t Renglones) {
  return Renglones * AltoRenglon + MargenLeyenda;
}

double AnchoLeyenda(const Lienzo& l, const std::vector<Renglon>& Renglones) {
  double ancho = 0;
  for (const Renglon& r : Renglones) ancho = std::max(ancho, l.AnchoDe(r.Texto));
  // The text starts 50 pixels in, which leaves 10 after the longest; no rows give 60.
  return ancho + 60;
}

void DibujaLeyenda(Lienzo& l, double X, double Y, const std::vector<Renglon>& Renglones) {
  l.Marco(X, Y, AnchoLeyenda(l, Renglones), AltoLeyenda(Renglones.size()), {160, 160, 160}, Blanco);
  // Half of MargenLeyenda above the first row, then down to that row's middle.
  double y = Y + 6 + AltoRenglon / 2;
  for (const Renglon& r : Renglones) {
    switch (r.Forma) {
      case Marca::Relleno:
        l.Rectangulo(X + 10, y - 6, 30, 12, r.Tono);
        break;
      case Marca::Linea:
        l.Linea({X + 10, y}, {X + 40, y}, r.Tono, 2);
        break;
      case Marca::Rayas:
        l.Linea({X + 10, y}, {X + 40, y}, r.Tono, 1, true, true);
        break;
      case Marca::Ninguna:
        break;
    }
    l.Texto(X + 50, y + 5, r.Texto);
    y += AltoRenglon;
  }
}

std::string TextoTiradasAguja(int32_t Tiradas) {
  return TextoEntero(Tiradas) + (Tiradas == 1 ? " tirada de la aguja" : " tiradas de la aguja");
}

std::string TextoCuantosExperimentos(int64_t Cuantos) {
  return std::to_string(Cuantos) + (Cuantos == 1 ? " experimento" : " experimentos");
}
