// The six-byte real: its images, the hold's rounding and the format's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "real6.h"
#include "util.h"

namespace {

// Values that a double cannot hold, made in extended itself: the nearest extended
// values of 0.1, 1/3 and pi, and the smallest value below the 40th-bit tie.
const Extended Decimo = Extended(1.0) / Extended(10.0);
const Extended Tercio = Extended(1.0) / Extended(3.0);
const Extended Pi = DeBits({0xC90FDAA22168C235, 0x4000});
const Extended BajoElEmpate = Extended(1.0 + 0x1p-40) - Extended(0x1p-63);
const Extended DenormalExtended = DeBits({uint64_t{1} << 45, 0});  // 2^-16400

struct CasoGuarda {
  const char* Nombre;
  Extended Valor;
  const char* Bytes;
};

// Exact values, the table's roundings, the 40th-bit ties and the format's limits.
const CasoGuarda CasosGuarda[] = {
    {"1", 1.0, "81 00 00 00 00 00"},
    {"-1", -1.0, "81 00 00 00 00 80"},
    {"0.5", 0.5, "80 00 00 00 00 00"},
    {"2", 2.0, "82 00 00 00 00 00"},
    {"3", 3.0, "82 00 00 00 00 40"},
    {"10", 10.0, "84 00 00 00 00 20"},
    {"360", 360.0, "89 00 00 00 00 34"},
    {"-360", -360.0, "89 00 00 00 00 B4"},
    {"0.1", Decimo, "7D CD CC CC CC 4C"},
    {"1/3", Tercio, "7F AB AA AA AA 2A"},
    {"pi", Pi, "82 21 A2 DA 0F 49"},
    {"tie above 1", 1.0 + 0x1p-40, "81 01 00 00 00 00"},
    {"just below the tie", BajoElEmpate, "81 00 00 00 00 00"},
    {"negative tie", -(1.0 + 0x1p-40), "81 01 00 00 00 80"},
    {"carry into the exponent", 2.0 - 0x1p-40, "82 00 00 00 00 00"},
    {"largest below 2", 2.0 - 0x1p-39, "81 FF FF FF FF 7F"},
    {"smallest", 0x1p-128, "01 00 00 00 00 00"},
    {"below the smallest", 0x1p-129, "00 00 00 00 00 00"},
    {"rounds up to the smallest", 0x1p-129 * (2.0 - 0x1p-40), "01 00 00 00 00 00"},
    {"negative underflow drops the sign", -0x1p-129, "00 00 00 00 00 00"},
    {"extended denormal", DenormalExtended, "00 00 00 00 00 00"},
    {"zero", 0.0, "00 00 00 00 00 00"},
    {"negative zero", -0.0, "00 00 00 00 00 00"},
    {"largest", (2.0 - 0x1p-39) * 0x1p126, "FF FF FF FF FF 7F"},
};

TEST(Real6, GuardaRedondeaComoLaTabla) {
  for (const auto& c : CasosGuarda) EXPECT_EQ(HexReal6(GuardaReal6(c.Valor)), c.Bytes) << c.Nombre;
}

TEST(Real6, LosValoresGuardadosSonLosDeLaTabla) {
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(Decimo))), "0.1000000000000227373675443232059478759765625");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(Tercio))), "0.33333333333348491578362882137298583984375");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(Pi))), "3.14159265358830452896654605865478515625");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(1.0 + 0x1p-40))),
            "1.000000000001818989403545856475830078125");
}

TEST(Real6, DesbordaDesde2Elevado128) {
  for (Extended x :
       std::initializer_list<Extended>{(2.0 - 0x1p-40) * 0x1p126, 0x1p127, -0x1p127, 0x1p200,
                                       std::numeric_limits<Extended>::infinity()}) {
    try {
      GuardaReal6(x);
      ADD_FAILURE() << "no error for " << static_cast<double>(x);
    } catch (const ErrorLanzil& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
  EXPECT_THROW(GuardaReal6(std::numeric_limits<Extended>::quiet_NaN()), ErrorLanzil);
}

TEST(Real6, LeerEsExactoYVuelveAGuardarIgual) {
  // An exponent byte of zero means zero, whatever the other bytes hold.
  EXPECT_EQ(LeeReal6(Bytes6(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A)), 0.0);
  EXPECT_EQ(BitsDe(LeeReal6(Bytes6(0x00, 0, 0, 0, 0, 0x80))).SignoExponente, 0);
  EXPECT_EQ(LeeReal6(Bytes6(0x82, 0, 0, 0, 0, 0x40)), 3.0);
  EXPECT_EQ(LeeReal6(Bytes6(0x01, 0, 0, 0, 0, 0)), 0x1p-128);
  EXPECT_EQ(LeeReal6(Bytes6(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)), (2.0 - 0x1p-39) * 0x1p126);
  // Every exponent, both signs and a spread of fractions come back unchanged.
  uint64_t x = 0x9E3779B97F4A7C15;
  for (int E = 1; E <= 255; ++E) {
    for (int i = 0; i < 64; ++i) {
      x = x * 6364136223846793005u + 1442695040888963407u;
      const Real6 r =
          Bytes6(E, x >> 8 & 0xFF, x >> 16 & 0xFF, x >> 24 & 0xFF, x >> 32 & 0xFF, x >> 40 & 0xFF);
      ASSERT_EQ(GuardaReal6(LeeReal6(r)), r) << HexReal6(r);
    }
  }
}

}  // namespace
