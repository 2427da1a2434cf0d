// The number texts: TextoReal, TextoEntero and LeeEntero.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "textos.h"

namespace {

TEST(TextoReal, OtrosValores) {
  const struct {
    Extended x;
    const char* Texto;
  } casos[] = {
      {0.5, " 5.00000000000000E-0001"},
      {0.001, " 1.00000000000000E-0003"},
      {-2.5, "-2.50000000000000E+0000"},
      {123456789.0, " 1.23456789000000E+0008"},
      {0.0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      // Sixteen nines and more, rounded up to fifteen digits, carry into the exponent.
      {Extended(10.0) - Extended(0x1p-53), " 1.00000000000000E+0001"},
      {1e-300, " 1.00000000000000E-0300"},
      {-1.5e300, "-1.50000000000000E+0300"},
      {std::numeric_limits<Extended>::infinity(), "                   +Inf"},
      {-std::numeric_limits<Extended>::infinity(), "                   -Inf"},
      {std::numeric_limits<Extended>::quiet_NaN(), "                    Nan"},
  };
  for (const auto& c : casos) {
    const std::string t = TextoReal(c.x);
    EXPECT_EQ(t, c.Texto) << static_cast<double>(c.x);
    EXPECT_EQ(t.size(), 23u);
  }
}

TEST(TextoReal, ValoresExtremosDelFormatoNoSeCuelgan) {
  // Far outside the program's values, but the scaling must still finish.
  for (Extended x : {std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
                     std::numeric_limits<Extended>::denorm_min()}) {
    const std::string t = TextoReal(x);
    EXPECT_EQ(t.size(), 23u);
    EXPECT_EQ(t[2], '.');
    EXPECT_EQ(t[17], 'E');
  }
}

// The text of an 80-bit pattern. The pattern is printed first, so that a
// conversion that never returns is named by the test's output when CTest's time
// limit ends it; no clock of our own, which a loaded machine or an emulator
// would make fail.
std::string TextoRealDePatron(BitsExtended f) {
  std::printf("TextoReal de %04x:%016llx\n", f.SignoExponente,
              static_cast<unsigned long long>(f.Significando));
  std::fflush(stdout);
  return TextoReal(DeBits(f));
}

// Patterns that no operation produces. Those that the unit refuses as operands
// (exponent not zero, leading bit clear) are NaNs; a pseudo-denormal is worth
// what it would be with exponent 1.
TEST(TextoReal, PatronesNoCanonicos) {
  const struct {
    BitsExtended Patron;
    const char* Texto;
  } casos[] = {
      // 73 00 00 00 70 1b 00 55 00 28, significand first: an unnormal.
      {{0x55001B7000000073, 0x2800}, "                    Nan"},
      {{0x55001B7000000073, 0xA800}, "                    Nan"},
      {{0x7FFFFFFFFFFFFFFF, 0x3FFF}, "                    Nan"},
      {{0x0000000000000001, 0x0001}, "                    Nan"},
      {{0, 0x4000}, "                    Nan"},  // a pseudo-zero
      {{0, 0x7FFF}, "                    Nan"},  // a pseudo-infinity
      {{0, 0xFFFF}, "                    Nan"},
      {{0x4000000000000000, 0x7FFF}, "                    Nan"},  // a pseudo-NaN
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoRealDePatron(c.Patron), c.Texto)
        << std::hex << c.Patron.SignoExponente << ":" << c.Patron.Significando;

  // 2^-16382 times 1, just under 2 and π/2.
  const struct {
    uint64_t Significando;
    char Cifra;
  } seudodenormales[] = {
      {0x8000000000000000, '3'}, {0xFFFFFFFFFFFFFFFF, '6'}, {0xC90FDAA22168C235, '5'}};
  for (const auto& c : seudodenormales)
    for (uint16_t signo : {0, 0x8000}) {
      const std::string canonico =
          TextoReal(DeBits({c.Significando, static_cast<uint16_t>(signo | 1)}));
      EXPECT_EQ(TextoRealDePatron({c.Significando, signo}), canonico) << std::hex << c.Significando;
      EXPECT_EQ(canonico[1], c.Cifra) << canonico;
      EXPECT_EQ(canonico.substr(17), "E-4932") << canonico;
    }
}

TEST(TextoEntero, Casos) {
  EXPECT_EQ(TextoEntero(0), "0");
  EXPECT_EQ(TextoEntero(7), "7");
  EXPECT_EQ(TextoEntero(-5), "-5");
  EXPECT_EQ(TextoEntero(2147483647), "2147483647");
  EXPECT_EQ(TextoEntero(-2147483647 - 1), "-2147483648");
}

TEST(LeeEntero, TextosAceptados) {
  const struct {
    const char* Texto;
    int32_t Valor;
  } casos[] = {
      {"100", 100},
      {"   42", 42},
      {"+7", 7},
      {"-5", -5},
      {"007", 7},
      {"$1F", 31},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"$80000000", -2147483647 - 1},
      {"-2147483647", -2147483647},
      {"$00000000001", 1},
      {"0", 0},
      {"-0", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(LeeEntero(c.Texto), c.Valor) << c.Texto;
}

TEST(LeeEntero, TextosRechazadosConSuMensaje) {
  for (const char* texto :
       {"2147483648", "-2147483648", "12 ", "", "   ", "1.5", "1e3", "- 5", "$", "$100000000",
        "+$10", "\t5", "+", "-", "abc", "$G", "99999999999999999999999", "1 2"}) {
    try {
      LeeEntero(texto);
      ADD_FAILURE() << "accepted '" << texto << "'";
    } catch (const ErrorLanzil& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(texto) + "' is not a valid integer value");
    }
  }
}

}  // namespace
