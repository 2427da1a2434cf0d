#pragma once
// The laboratory's two pictures, laid out once on the drawing interface (lienzo.h)
// for the page's canvases (lienzo_plano.h) and the SVG download (lienzo_svg.h) alike:
//   - the floor: lines D apart filling the picture, to one scale with the needles,
//     every needle kept, crossing ones in one colour and the others in another, the
//     last press's stronger;
//   - the sample space: the angle from 0 to 360 degrees across and y from 0 to D
//     up, the region where a needle crosses shaded between y = -L sin(theta) and
//     y = D - L sin(theta), the regions of 2, 3 ... lines deeper, and every throw as
//     a point coloured by its verdict.
#include <cstddef>
#include <cstdint>
#include <span>

#include "lienzo.h"
#include "real6.h"

// One throw as the pictures and the CSV show it: its number since the figures were
// last cleared, the generator states its two draws left (from which the exact
// throw is made again for the CSV), the lines it crossed (the exact throw's), and
// for drawing its y, deg and dy, and cos(deg), near the held values to far below a
// pixel (laboratorio_rapido.h).
struct AgujaVista {
  int64_t Numero = 0;
  double Y = 0, Grados = 0, Alcance = 0;
  int32_t Lineas = 0;
  double Coseno = 0;
  uint32_t K1 = 0, K2 = 0;
};

// The pictures and the CSV show the last this many throws.
inline constexpr size_t AgujasVistas = 100000;

// The floor shows this many spaces between lines: four at least, and room for a
// long needle to lie whole across the middle, 2 L / D + 2.
int64_t FranjasDelSuelo(Real6 Longitud, Real6 Separacion);

// The throw gives only y, its first end's height over the line below it. Where it
// lies across the floor, and over which of the floor's lines, is a rule of ours that
// takes no draw, so that the sequence stays the seed's: the throw's number n in the
// plastic-number sequence (the two-dimensional golden one), across
// frac(1/2 + n / g) of the width and over the line frac(1/2 + n / g^2) of the way
// up the floor, g = 1.3247179572... (g^3 = g + 1). Consecutive throws fall far
// apart and any stretch of them covers the floor evenly.
struct SitioAguja {
  double X;        // from 0 to 1, across the floor
  int64_t Franja;  // the line it lies over, from 0 (the bottom one) to Franjas - 1
};
SitioAguja SitioEnElSuelo(int64_t Numero, int64_t Franjas);

// Which of a picture's layers: all of them; the ground with the throws before the
// last press (pale); the last press alone (strong, on nothing); or the press before
// it alone, pale. A page keeps the ground on one canvas and the last press on
// another above it, so that a press adds to the ground what the last press was and
// draws only its own needles anew.
enum class ParteDibujo : int32_t { Todo = 0, Fondo = 1, Ultima = 2, Anterior = 3 };

// Where the throws kept (in throw order) split into presses: the press before the
// last from Anterior on, the last from Ultima on.
struct Tandas {
  size_t Anterior = 0, Ultima = 0;
};

// Agujas on Lienzo, a picture Ancho x Alto pixels, Escala pixels to a CSS pixel
// (line widths, points, letters).
void DibujaSuelo(Lienzo& Lienzo, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                 Real6 Separacion, int Ancho, int Alto, double Escala,
                 ParteDibujo Parte = ParteDibujo::Todo);
void DibujaEspacio(Lienzo& Lienzo, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                   Real6 Separacion, int Ancho, int Alto, double Escala,
                   ParteDibujo Parte = ParteDibujo::Todo);

// The sample space's height for a width: its plot three wide to two high.
int AltoEspacio(int Ancho, double Escala);

// Both side by side, the floor Lado x Lado and the sample space as wide, for a
// file AnchoLaboratorio x AltoLaboratorio pixels.
int AnchoLaboratorio(int Lado);
int AltoLaboratorio(int Lado);
void DibujaLaboratorio(Lienzo& Lienzo, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                       Real6 Separacion, int Lado);

// The lines crossed that the sample space's shades tell apart: 1 to this many,
// the last one for this many or more.
inline constexpr int NivelesDeCorte = 9;
