#pragma once
// Real6: the six-byte real in which every real quantity is held between steps.
//   byte 0      exponent E, biased by 129; E = 0 means zero
//   bytes 1..4  fraction bits 0..31
//   byte 5      fraction bits 32..38 (bits 6..0) and the sign (bit 7)
// A non-zero value is (-1)^sign * 2^(E-129) * (1 + f/2^39): 40 significant bits.
#include <array>
#include <cstdint>

#include "extended.h"

struct Real6 {
  std::array<uint8_t, 6> Bytes{};

  static constexpr Real6 DeBytes(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4,
                                 uint8_t b5) {
    return Real6{{b0, b1, b2, b3, b4, b5}};
  }
  friend constexpr bool operator==(const Real6&, const Real6&) = default;
};

namespace real6_detalle {
constexpr int SesgoReal6 = 129;
constexpr int SesgoExtended = 16383;
constexpr uint64_t MascaraFraccion = (uint64_t{1} << 39) - 1;
}  // namespace real6_detalle

// Holds an extended value: rounds it to 40 significant bits, ties away from
// zero (the 41st bit is added, the 23 bits below it play no part). Below
// 2^-128 the result is zero, without sign; from 2^128 on the hold raises the
// overflow error.
inline Real6 GuardaReal6(Extended x) {
  using namespace real6_detalle;
  const BitsExtended f = BitsDe(x);
  const unsigned campo = f.SignoExponente & 0x7FFF;
  const bool negativo = (f.SignoExponente & 0x8000) != 0;
  if (campo == 0x7FFF) {
    // Not finite: infinity cannot be held, and a NaN is an invalid operand.
    if ((f.Significando << 1) == 0) throw ErrorLanzil(MensajeDesbordamiento);
    throw ErrorLanzil(MensajeOperacionInvalida);
  }
  // Zero, and every extended denormal, lies far below 2^-128.
  if (campo == 0 || (f.Significando >> 63) == 0) return Real6{};

  int e = static_cast<int>(campo) - SesgoExtended;
  uint64_t cuarenta = f.Significando >> 24;  // the leading 1 and 39 more bits
  cuarenta += (f.Significando >> 23) & 1;    // add the first dropped bit
  if (cuarenta >> 40) {                      // carried out: 1.000... one binade up
    cuarenta >>= 1;
    ++e;
  }
  const int E = e + SesgoReal6;
  if (E <= 0) return Real6{};
  if (E > 255) throw ErrorLanzil(MensajeDesbordamiento);

  const uint64_t fraccion = cuarenta & MascaraFraccion;
  return Real6{{static_cast<uint8_t>(E), static_cast<uint8_t>(fraccion),
                static_cast<uint8_t>(fraccion >> 8), static_cast<uint8_t>(fraccion >> 16),
                static_cast<uint8_t>(fraccion >> 24),
                static_cast<uint8_t>(((fraccion >> 32) & 0x7F) | (negativo ? 0x80 : 0))}};
}

// Reads a Real6 into extended, exactly.
inline Extended LeeReal6(Real6 r) {
  using namespace real6_detalle;
  const unsigned E = r.Bytes[0];
  if (E == 0) return 0.0;
  const uint64_t fraccion = uint64_t{r.Bytes[1]} | uint64_t{r.Bytes[2]} << 8 |
                            uint64_t{r.Bytes[3]} << 16 | uint64_t{r.Bytes[4]} << 24 |
                            uint64_t{r.Bytes[5] & 0x7Fu} << 32;
  const uint16_t signo = (r.Bytes[5] & 0x80) ? 0x8000 : 0;
  return DeBits({(uint64_t{1} << 63) | (fraccion << 24),
                 static_cast<uint16_t>(signo | (E - SesgoReal6 + SesgoExtended))});
}
