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
  } casos[] = {{94.5, 94},
               {-30.25, -30},
               {-0.999, 0},
               {2.9, 2},
               {-2.9, -2},
               {2147483647.9, 2147483647},
               {-2147483648.9, -2147483647 - 1},
               {0.0, 0}};
  for (const auto& c : casos) EXPECT_EQ(Trunca(c.x), c.r) << static_cast<double>(c.x);
  // Truncation leaves the rounding of the environment as it was.
  EXPECT_EQ(PalabraControl() & 0x0C00, 0);
}

TEST(Trunca, FueraDeRangoEsOperacionInvalida) {
  for (Extended x : std::initializer_list<Extended>{2147483648.0, -2147483649.0, 1e30,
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
  EXPECT_EQ(Seno(0.0), 0.0);
  EXPECT_EQ(Coseno(0.0), 1.0);
  // Outside the unit's range the result is 0.
  EXPECT_EQ(Seno(0x1p63), 0.0);
  EXPECT_EQ(Coseno(-0x1p64), 0.0);
  EXPECT_THROW(Seno(std::numeric_limits<Extended>::infinity()), ErrorLanzil);
  EXPECT_THROW(Coseno(std::numeric_limits<Extended>::quiet_NaN()), ErrorLanzil);
  EXPECT_NE(Seno(0x1p62), 0.0);
  // The unit reduces with its own 66-bit pi: near pi its sine falls short of the
  // exact one by about 2.7 parts in 10^9.
  const Extended theta = 3.14159265358830452896654605865478515625;
  const Extended exacto = 1.488709496097324624717727e-12;  // sin(pi - d) = d - d^3/6 ...
  EXPECT_NEAR(static_cast<double>((exacto - Seno(theta)) / exacto), 2.7e-9, 0.2e-9);
  // And bit for bit the unit's own result, on every target and in either arithmetic.
  const BitsExtended f = BitsDe(Seno(theta));
  EXPECT_EQ(f.SignoExponente, 0x3FD7);
  EXPECT_EQ(f.Significando, 0xD184698000000000u);
}

}  // namespace
