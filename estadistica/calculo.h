#pragma once
// The arithmetic of the statistics. They are taken in the extended format, as the
// experiment's own figures are, so that every target (lanzil-lote on x86 with the
// unit, the browser's core with the software arithmetic) gives the same figures
// to the last bit; the host's long double and its library would not.
#include "bits_extended.h"
#include "extended.h"

// pi and the normal distribution's two-sided 95% point, 1.959963984540054, each
// rounded to the format.
inline const Extended PiExtended = DeBits({0xC90FDAA22168C235u, 0x4000});
inline const Extended Z95 = DeBits({0xFAE0198F77FC1E38u, 0x3FFF});

// The square root rounded to nearest, as the unit's FSQRT rounds it.

// The root of f from its fields alone. A negative operand other than -0, or a NaN,
// gives the unit's indefinite NaN; +infinity gives itself.
BitsExtended RaizDeBits(BitsExtended f);

// FSQRT itself with the unit; RaizDeBits with the software arithmetic.
Extended Raiz(Extended x);
