#pragma once
// The fields of an extended value, the same for the unit's format and for the
// software one: the 64-bit significand with its explicit leading bit, and the
// sign bit above the 15-bit exponent biased by 16383.
#include <cstdint>

#include "copia_bits.h"

struct BitsExtended {
  uint64_t Significando;
  uint16_t SignoExponente;
};

// Where long double is the x87 format itself: its ten bytes are these fields,
// and the rest of its size is padding. Templates, so that a target whose long
// double is another format never builds them.
template <typename LongDouble = long double>
struct ImagenX87 {
  uint64_t Significando;
  uint16_t SignoExponente;
  unsigned char Relleno[sizeof(LongDouble) - 10];
};

template <typename LongDouble = long double>
inline BitsExtended BitsDeLongDoubleX87(LongDouble x) {
  const auto Imagen = CopiaBits<ImagenX87<LongDouble>>(x);
  return {Imagen.Significando, Imagen.SignoExponente};
}

template <typename LongDouble = long double>
inline LongDouble LongDoubleX87DeBits(BitsExtended f) {
  return CopiaBits<LongDouble>(ImagenX87<LongDouble>{f.Significando, f.SignoExponente, {}});
}
