#pragma once
// The arithmetic of the statistics. They are taken in the extended format, as the
// experiment's own figures are, with its square root (Raiz, extended.h), so that
// every target (lanzil-lote on x86 with the unit, the browser's core with the
// software arithmetic) gives the same figures to the last bit; the host's long
// double and its library would not.
#include "bits_extended.h"
#include "extended.h"

// The normal distribution's two-sided 95% point, in double, where the pictures
// draw the band's bounds...
inline constexpr double Z95Doble = 1.959963984540054;
// ...and rounded to the format, where the figures compute them.
inline const Extended Z95 = DeBits({0xFAE0198F77FC1E38u, 0x3FFF});
