#pragma once
// Extended: the x87 80-bit format in which every expression between two holds
// is evaluated. On x86-64 with GCC or Clang, long double is exactly that format,
// and every operation on it is an x87 instruction rounded under the control word
// that IniciaAritmetica sets.
//
// Every real expression of the experiment is written in this one type, so that a
// software implementation can take its place without touching the callers. The
// primitives below (bits in and out, truncation, sine, cosine) are all that such an
// implementation has to provide besides the four operations and comparisons.
#include <cstdint>
#include <cstring>
#include <limits>

#include "error.h"

#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error "Lanzil needs the x87 unit (x86 with GCC or Clang) for its extended arithmetic"
#endif

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384);

// The fields of an extended value: the 64-bit significand with its explicit
// leading bit, and the sign bit above the 15-bit exponent biased by 16383.
struct BitsExtended {
  uint64_t Significando;
  uint16_t SignoExponente;
};

inline BitsExtended BitsDe(Extended x) {
  unsigned char b[sizeof(Extended)];
  std::memcpy(b, &x, sizeof x);
  BitsExtended r;
  std::memcpy(&r.Significando, b, 8);
  std::memcpy(&r.SignoExponente, b + 8, 2);
  return r;
}

inline Extended DeBits(BitsExtended f) {
  unsigned char b[sizeof(Extended)] = {};
  std::memcpy(b, &f.Significando, 8);
  std::memcpy(b + 8, &f.SignoExponente, 2);
  Extended x;
  std::memcpy(&x, b, sizeof x);
  return x;
}

// Sets the x87 precision control to 64 bits and the rounding to nearest. The
// exception masks stay as they are (all masked): an unmasked x87 exception
// would end the process with a signal, so the experiment raises its errors
// itself where they can arise. Every entry point calls this once at start.
void IniciaAritmetica();

// The control word the unit runs under, for tests.
uint16_t PalabraControl();

// Truncation toward zero to a 32-bit signed integer. A value whose integer
// part does not fit (or a NaN) raises the invalid-operation error.
inline int32_t Trunca(Extended x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) throw ErrorLanzil(MensajeOperacionInvalida);
  return static_cast<int32_t>(x);
}

// The unit's FSIN and FCOS. When the unit reports the argument out of its
// range (C2 set: |x| >= 2^63) the result is 0. An infinite or NaN argument is
// an invalid operation, which the masked unit would only turn into a NaN.
inline Extended Seno(Extended x) {
  Extended r;
  uint16_t estado;
  __asm__("fsin\n\tfnstsw %1" : "=t"(r), "=a"(estado) : "0"(x));
  if (estado & 0x0400) return 0.0L;
  if (r != r) throw ErrorLanzil(MensajeOperacionInvalida);
  return r;
}

inline Extended Coseno(Extended x) {
  Extended r;
  uint16_t estado;
  __asm__("fcos\n\tfnstsw %1" : "=t"(r), "=a"(estado) : "0"(x));
  if (estado & 0x0400) return 0.0L;
  if (r != r) throw ErrorLanzil(MensajeOperacionInvalida);
  return r;
}
