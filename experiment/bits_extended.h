#pragma once
// The fields of an extended value, the same for the unit's format and for the
// software one: the 64-bit significand with its explicit leading bit, and the
// sign bit above the 15-bit exponent biased by 16383.
#include <cstdint>

struct BitsExtended {
  uint64_t Significando;
  uint16_t SignoExponente;
};
