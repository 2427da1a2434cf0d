// The six-byte real: its images, the hold's rounding and the format's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "real6.h"
#include "util.h"

namespace {

struct CasoGuarda {
  const char* Nombre;
  Extended Valor;
  const char* Bytes;
};

// Exact values, the table's roundings, the 40th-bit ties and the format's limits.
const CasoGuarda CasosGuarda[] = {
    {"1", 1.0L, "81 00 00 00 00 00"},
    {"-1", -1.0L, "81 00 00 00 00 80"},
    {"0.5", 0.5L, "80 00 00 00 00 00"},
    {"2", 2.0L, "82 00 00 00 00 00"},
    {"3", 3.0L, "82 00 00 00 00 40"},
    {"10", 10.0L, "84 00 00 00 00 20"},
    {"360", 360.0L, "89 00 00 00 00 34"},
    {"-360", -360.0L, "89 00 00 00 00 B4"},
    {"0.1", 0.1L, "7D CD CC CC CC 4C"},
    {"1/3", 1.0L / 3.0L, "7F AB AA AA AA 2A"},
    {"pi", 3.14159265358979323846264338327950288L, "82 21 A2 DA 0F 49"},
    {"tie above 1", 1.0L + 0x1p-40L, "81 01 00 00 00 00"},
    {"just below the tie", 1.0L + 0x1p-40L - 0x1p-63L, "81 00 00 00 00 00"},
    {"negative tie", -(1.0L + 0x1p-40L), "81 01 00 00 00 80"},
    {"carry into the exponent", 2.0L - 0x1p-40L, "82 00 00 00 00 00"},
    {"largest below 2", 2.0L - 0x1p-39L, "81 FF FF FF FF 7F"},
    {"smallest", 0x1p-128L, "01 00 00 00 00 00"},
    {"below the smallest", 0x1p-129L, "00 00 00 00 00 00"},
    {"rounds up to the smallest", 0x1p-129L * (2.0L - 0x1p-40L), "01 00 00 00 00 00"},
    {"negative underflow drops the sign", -0x1p-129L, "00 00 00 00 00 00"},
    {"extended denormal", 0x1p-16400L, "00 00 00 00 00 00"},
    {"zero", 0.0L, "00 00 00 00 00 00"},
    {"negative zero", -0.0L, "00 00 00 00 00 00"},
    {"largest", (2.0L - 0x1p-39L) * 0x1p126L, "FF FF FF FF FF 7F"},
};

TEST(Real6, GuardaRedondeaComoLaTabla) {
  for (const auto& c : CasosGuarda) EXPECT_EQ(HexReal6(GuardaReal6(c.Valor)), c.Bytes) << c.Nombre;
}

TEST(Real6, LosValoresGuardadosSonLosDeLaTabla) {
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(0.1L))), "0.1000000000000227373675443232059478759765625");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(1.0L / 3.0L))),
            "0.33333333333348491578362882137298583984375");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(3.14159265358979323846264338327950288L))),
            "3.14159265358830452896654605865478515625");
  EXPECT_EQ(Exacto(LeeReal6(GuardaReal6(1.0L + 0x1p-40L))),
            "1.000000000001818989403545856475830078125");
}

TEST(Real6, DesbordaDesde2Elevado128) {
  for (Extended x :
       std::initializer_list<Extended>{(2.0L - 0x1p-40L) * 0x1p126L, 0x1p127L, -0x1p127L, 0x1p200L,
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
  EXPECT_EQ(LeeReal6(Bytes6(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A)), 0.0L);
  EXPECT_EQ(BitsDe(LeeReal6(Bytes6(0x00, 0, 0, 0, 0, 0x80))).SignoExponente, 0);
  EXPECT_EQ(LeeReal6(Bytes6(0x82, 0, 0, 0, 0, 0x40)), 3.0L);
  EXPECT_EQ(LeeReal6(Bytes6(0x01, 0, 0, 0, 0, 0)), 0x1p-128L);
  EXPECT_EQ(LeeReal6(Bytes6(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)), (2.0L - 0x1p-39L) * 0x1p126L);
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
