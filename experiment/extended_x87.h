#pragma once
// The unit's own extended arithmetic: on x86 with GCC or Clang, long double is
// the x87 80-bit format, and every operation on it is an x87 instruction rounded
// under the control word that IniciaAritmetica sets.
#include <cstdint>
#include <limits>

#include "bits_extended.h"
#include "error.h"

#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error \
    "The x87 extended arithmetic needs x86 with GCC or Clang; build with LANZIL_EXTENDED=software"
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384);

inline BitsExtended BitsDe(long double x) {
  return BitsDeLongDoubleX87(x);
}

inline long double DeBitsX87(BitsExtended f) {
  return LongDoubleX87DeBits(f);
}

// Truncation toward zero to a 32-bit signed integer. A value whose integer
// part does not fit (or a NaN) raises the invalid-operation error.
inline int32_t Trunca(long double x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) throw ErrorLanzil(MensajeOperacionInvalida);
  return static_cast<int32_t>(x);
}

// The unit's FSIN and FCOS. When the unit reports the argument out of its
// range (C2 set: |x| >= 2^63) the result is 0. An infinite or NaN argument is
// an invalid operation, which the masked unit would only turn into a NaN.
inline long double Seno(long double x) {
  long double r;
  uint16_t estado;
  __asm__("fsin\n\tfnstsw %1" : "=t"(r), "=a"(estado) : "0"(x));
  if (estado & 0x0400) return 0.0L;
  if (r != r) throw ErrorLanzil(MensajeOperacionInvalida);
  return r;
}

inline long double Coseno(long double x) {
  long double r;
  uint16_t estado;
  __asm__("fcos\n\tfnstsw %1" : "=t"(r), "=a"(estado) : "0"(x));
  if (estado & 0x0400) return 0.0L;
  if (r != r) throw ErrorLanzil(MensajeOperacionInvalida);
  return r;
}

// The unit's FSQRT, rounded to nearest.
inline long double Raiz(long double x) {
  long double r;
  __asm__("fsqrt" : "=t"(r) : "0"(x));
  return r;
}
