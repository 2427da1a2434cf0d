#pragma once
// The forest plot of a class: each group's estimate of pi as a dot on its 95 %
// band, one group a row, pi as an upright line, and the pooled estimate at the
// bottom as a diamond as wide as its band, so that the class sees the pooled band
// narrower than every group's. Laid out here once on the drawing interface
// (lienzo.h); the page shows the SVG, and its PNG is that same document drawn.
#include <string>

#include "lienzo.h"
#include "tabla.h"

// At any width from 320 pixels; the height follows from the number of groups.
int AltoBosque(const TablaClase& Tabla, int Ancho);
// On Lienzo, Ancho x AltoBosque pixels.
void DibujaBosque(Lienzo& Lienzo, const TablaClase& Tabla, int Ancho);
std::string TituloBosque();
// The text alternative: every row's figures.
std::string DescripcionBosque(const TablaClase& Tabla);

// The same as an SVG document.
std::string SvgBosque(const TablaClase& Tabla, int Ancho);
