// The numeric services of the throw: the control word, truncation, sine and cosine.
#include <gtest/gtest.h>

#include "extended.h"

namespace {

TEST(Aritmetica, PalabraDeControlDeInicio) {
  // 64-bit precision, round to nearest, every exception masked.
  EXPECT_EQ(PalabraControl() & 0x0F3F, 0x033F);
}

TEST(Trunca, HaciaCero) {
  const struct {
    Extended x;
    int32_t r;
  } casos[] = {{94.5L, 94},
               {-30.25L, -30},
               {-0.999L, 0},
               {2.9L, 2},
               {-2.9L, -2},
               {2147483647.9L, 2147483647},
               {-2147483648.9L, -2147483647 - 1},
               {0.0L, 0}};
  for (const auto& c : casos) EXPECT_EQ(Trunca(c.x), c.r) << static_cast<double>(c.x);
  // Truncation leaves the rounding of the environment as it was.
  EXPECT_EQ(PalabraControl() & 0x0C00, 0);
}

TEST(Trunca, FueraDeRangoEsOperacionInvalida) {
  for (Extended x : std::initializer_list<Extended>{2147483648.0L, -2147483649.0L, 1e30L,
                                                    std::numeric_limits<Extended>::quiet_NaN(),
                                                    -std::numeric_limits<Extended>::infinity()}) {
    try {
      Trunca(x);
      ADD_FAILURE() << static_cast<double>(x);
    } catch (const ErrorLanzil& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
}

TEST(SenoCoseno, SonLasInstruccionesDeLaUnidad) {
  EXPECT_EQ(Seno(0.0L), 0.0L);
  EXPECT_EQ(Coseno(0.0L), 1.0L);
  // Outside the unit's range the result is 0.
  EXPECT_EQ(Seno(0x1p63L), 0.0L);
  EXPECT_EQ(Coseno(-0x1p64L), 0.0L);
  EXPECT_THROW(Seno(std::numeric_limits<Extended>::infinity()), ErrorLanzil);
  EXPECT_THROW(Coseno(std::numeric_limits<Extended>::quiet_NaN()), ErrorLanzil);
  EXPECT_NE(Seno(0x1p62L), 0.0L);
  // The unit reduces with its own 66-bit pi: near pi its sine falls short of the
  // exact one by about 2.7 parts in 10^9.
  const Extended theta = 3.14159265358830452896654605865478515625L;
  const Extended exacto = 1.488709496097324624717727e-12L;  // sin(pi - d) = d - d^3/6 ...
  EXPECT_NEAR(static_cast<double>((exacto - Seno(theta)) / exacto), 2.7e-9, 0.2e-9);
}

}  // namespace
