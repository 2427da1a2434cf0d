#pragma once
// The forest plot of a class: each group's estimate of pi as a dot on its 95 %
// band, one group a row, pi as an upright line, and the pooled estimate at the
// bottom as a diamond as wide as its band, so that the class sees the pooled band
// narrower than every group's. Laid out here once; the page shows the SVG, and
// its PNG is that same document drawn.
#include <string>

#include "tabla.h"

// At any width from 320 pixels; the height follows from the number of groups.
int AltoBosque(const TablaClase& Tabla, int Ancho);
std::string SvgBosque(const TablaClase& Tabla, int Ancho);
