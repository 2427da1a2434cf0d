#pragma once
// What the pictures' axes share, lanzil-lote's and the browser's alike: round
// steps between the marks, how many decimals a step's marks need, and a plot's
// rectangle in pixels.

// A round step, 1, 2 or 5 times a power of ten, that cuts Largo into about Partes.
double PasoRedondo(double Largo, int Partes);

// The decimals that show every mark of a step: 0 for 1 and up, 1 for 0.5, 2 for 0.02.
int DecimalesDe(double Paso);

struct AreaDibujo {
  double Izquierda, Arriba, Ancho, Alto;
  double Derecha() const { return Izquierda + Ancho; }
  double Abajo() const { return Arriba + Alto; }
};
