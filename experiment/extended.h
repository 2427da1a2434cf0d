#pragma once
// Extended: the x87 80-bit format in which every expression between two holds
// is evaluated. Two implementations give the same bits: the unit itself (long
// double on x86 with GCC or Clang) and ExtendedSoft, the same format in portable
// integer code for every other compiler and processor. The build picks one with
// LANZIL_EXTENDED (hardware or software); the software class is always there,
// so that the two can be set side by side.
//
// Every real expression of the experiment is written in this one type, so that
// either implementation serves the callers unchanged. Besides the four operations
// and comparisons, both provide BitsDe, DeBits, Trunca, Seno, Coseno and Raiz.
#include <cstdint>

#include "bits_extended.h"
#include "extended_soft.h"

#if defined(LANZIL_EXTENDED_SOFTWARE)
using Extended = ExtendedSoft;
inline Extended DeBits(BitsExtended f) {
  return DeBitsSoft(f);
}
#else
#include "extended_x87.h"
using Extended = long double;
inline Extended DeBits(BitsExtended f) {
  return DeBitsX87(f);
}
#endif

// pi rounded to the nearest extended value.
inline const Extended PiExtended = DeBits({0xC90FDAA22168C235, 0x4000});

// With the unit: sets its precision control to 64 bits and its rounding to
// nearest. The exception masks stay as they are (all masked): an unmasked x87
// exception would end the process with a signal, so the experiment raises its
// errors itself where they can arise. The software arithmetic always works under
// those same settings. Every entry point calls this once at start.
void IniciaAritmetica();

// The control word the arithmetic runs under, for tests.
uint16_t PalabraControl();
