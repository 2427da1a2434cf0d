#include "extended.h"

namespace {
// Precision control 11 (64 bits), rounding control 00 (to nearest), all six
// exception masks set. Bit 12 (infinity control) is kept as the program always
// had it; the unit ignores it.
constexpr uint16_t PalabraInicial = 0x133F;
}  // namespace

#if defined(LANZIL_EXTENDED_SOFTWARE)

// The software arithmetic has no unit to set: it rounds as this word says.
void IniciaAritmetica() {}

uint16_t PalabraControl() {
  return PalabraInicial;
}

#else

void IniciaAritmetica() {
  uint16_t palabra = PalabraInicial;
  __asm__ volatile("fldcw %0" : : "m"(palabra));
}

uint16_t PalabraControl() {
  uint16_t palabra;
  __asm__ volatile("fnstcw %0" : "=m"(palabra));
  return palabra;
}

#endif
