// The extended square root: rounded to nearest from the fields on every target,
// and bit for bit the unit's FSQRT where the build has the unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include "extended.h"

namespace {

std::string Hex(BitsExtended f) {
  char s[24];
  std::snprintf(s, sizeof s, "%04X %016llX", f.SignoExponente,
                static_cast<unsigned long long>(f.Significando));
  return s;
}

// Worked out with exact integer roots, apart from the program.
TEST(Raiz, CasosConocidos) {
  struct Caso {
    BitsExtended Operando, Raiz;
  };
  const Caso casos[] = {
      {{0x8000000000000000u, 0x4000}, {0xB504F333F9DE6484u, 0x3FFF}},  // 2
      {{0xC000000000000000u, 0x4000}, {0xDDB3D742C265539Eu, 0x3FFF}},  // 3
      {{0x8000000000000000u, 0x4001}, {0x8000000000000000u, 0x4000}},  // 4, exact
      {{0x8000000000000000u, 0x3FFE}, {0xB504F333F9DE6484u, 0x3FFE}},  // 0.5
      {{0xC90FDAA22168C235u, 0x4000}, {0xE2DFC48DA77B553Du, 0x3FFF}},  // pi
      {{0xFFFFFFFFFFFFFFFFu, 0x3FFE}, {0xFFFFFFFFFFFFFFFFu, 0x3FFE}},  // 1 less an ulp
      {{0xFFFFFFFFFFFFFFFFu, 0x7FFE}, {0xFFFFFFFFFFFFFFFFu, 0x5FFE}},  // the largest
      {{0xFFFFFFFFFFFFFFFFu, 0x403E}, {0xFFFFFFFFFFFFFFFFu, 0x401E}},  // 2^64 - 1
      {{0x8000000000000000u, 0x0001}, {0x8000000000000000u, 0x2000}},  // smallest normal
      {{0x0000000000000001u, 0x0000}, {0xB504F333F9DE6484u, 0x1FE0}},  // smallest denormal
      {{0, 0x0000}, {0, 0x0000}},                                      // +0
      {{0, 0x8000}, {0, 0x8000}},                                      // -0
      {{0x8000000000000000u, 0x7FFF}, {0x8000000000000000u, 0x7FFF}},  // +infinity
      {{0x8000000000000000u, 0xBFFF}, {0xC000000000000000u, 0xFFFF}},  // -1: indefinite
      {{0x8000000000000000u, 0xFFFF}, {0xC000000000000000u, 0xFFFF}},  // -infinity
      {{0x4000000000000000u, 0x4000}, {0xC000000000000000u, 0xFFFF}},  // an unnormal
      {{0x8000000000000001u, 0x7FFF}, {0xC000000000000001u, 0x7FFF}},  // a NaN, made quiet
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Hex(RaizDeBits(c.Operando)), Hex(c.Raiz)) << Hex(c.Operando);
    // Through Raiz too, for the operands the statistics can give it.
    const bool positivo = !(c.Operando.SignoExponente & 0x8000) &&
                          c.Operando.SignoExponente != 0x7FFF &&
                          (c.Operando.Significando >> 63 || c.Operando.SignoExponente == 0);
    if (positivo) {
      EXPECT_EQ(Hex(BitsDe(Raiz(DeBits(c.Operando)))), Hex(c.Raiz)) << Hex(c.Operando);
    }
  }
  EXPECT_EQ(Hex(BitsDe(PiExtended)), "4000 C90FDAA22168C235");
}

#if !defined(LANZIL_EXTENDED_SOFTWARE)
// Two million operands where the build is optimised; under the sanitizers,
// which slow every operation a hundredfold, the first 200,000 of the same
// sequence, which take every kind of operand and every path of the root as
// often as their memory and undefined-behaviour checks need.
#if defined(__SANITIZE_ADDRESS__)
constexpr int OperandosRaiz = 200000;
#else
constexpr int OperandosRaiz = 2000000;
#endif

// Against FSQRT on random operands over the whole range, denormals included, and
// on the squares of random values and their neighbours, where rounding is closest.
TEST(Raiz, IgualQueLaUnidad) {
  std::mt19937_64 azar(20261221);
  for (int i = 0; i < OperandosRaiz; ++i) {
    BitsExtended f{azar() | (uint64_t{1} << 63), static_cast<uint16_t>(1 + azar() % 0x7FFE)};
    switch (i % 4) {
      case 1:  // a denormal
        f = {azar() >> (azar() % 64), 0};
        break;
      case 2: {  // next to the square of a 32-bit value
        const uint64_t r = (azar() >> 32) | (uint64_t{1} << 31);
        f.Significando = r * r + (azar() % 3) - 1;
        if (!(f.Significando >> 63)) f.Significando |= uint64_t{1} << 63;
        break;
      }
      default:
        break;
    }
    const long double unidad = std::sqrt(DeBits(f));
    ASSERT_EQ(Hex(RaizDeBits(f)), Hex(BitsDe(unidad))) << Hex(f);
    ASSERT_EQ(Hex(BitsDe(Raiz(DeBits(f)))), Hex(BitsDe(unidad))) << Hex(f);
  }
  // The constant is the one the literal gives the unit.
  EXPECT_EQ(PiExtended, std::numbers::pi_v<long double>);
}
#endif

}  // namespace
