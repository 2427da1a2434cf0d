// The estimate of pi from a pair of tallies, and the tally's top.
#include <gtest/gtest.h>

#include "cuentas.h"
#include "textos.h"
#include "util.h"

namespace {

struct Estimacion {
  int32_t Tiradas, Cortes;
  // Valor is the exact decimal expansion of the stored number, Bytes its storage and Texto its
  // printed form, so a failure tells a rounding change from a formatting one.
  const char *Valor, *Bytes, *Texto;
};

// The estimate is 2 * Tiradas / Cortes held in a Real6. For 4 and 3 that is 8/3; the 40-bit
// significand keeps 2.666666666667879..., and the error shows from the twelfth decimal of the
// text. The last row doubles 2147483647 to 4294967294, beyond int32_t, so the doubling cannot be
// done in that type. Each row has at least one crossing, as the tally is the divisor.
const Estimacion Estimaciones[] = {
    {1, 1, "2", "82 00 00 00 00 00", " 2.00000000000000E+0000"},
    {2, 1, "4", "83 00 00 00 00 00", " 4.00000000000000E+0000"},
    {3, 2, "3", "82 00 00 00 00 40", " 3.00000000000000E+0000"},
    {4, 3, "2.66666666666787932626903057098388671875", "82 AB AA AA AA 2A",
     " 2.66666666666788E+0000"},
    {5, 3, "3.33333333333212067373096942901611328125", "82 55 55 55 55 55",
     " 3.33333333333212E+0000"},
    {7, 4, "3.5", "82 00 00 00 00 60", " 3.50000000000000E+0000"},
    {8, 5, "3.20000000000072759576141834259033203125", "82 CD CC CC CC 4C",
     " 3.20000000000073E+0000"},
    {10, 7, "2.85714285714129800908267498016357421875", "82 DB B6 6D DB 36",
     " 2.85714285714130E+0000"},
    {11, 7, "3.14285714285870199091732501983642578125", "82 25 49 92 24 49",
     " 3.14285714285870E+0000"},
    {100, 67, "2.985074626863934099674224853515625", "82 A0 72 76 0B 3F",
     " 2.98507462686393E+0000"},
    {355, 226, "3.14159292035401449538767337799072265625", "82 91 C0 DB 0F 49",
     " 3.14159292035401E+0000"},
    {1000, 651, "3.0721966205819626338779926300048828125", "82 12 93 DE 9E 44",
     " 3.07219662058196E+0000"},
    {1000000, 636823, "3.14059008546973927877843379974365234375", "82 CF 8E 6D FF 48",
     " 3.14059008546974E+0000"},
    {5, 1, "10", "84 00 00 00 00 20", " 1.00000000000000E+0001"},
    {17, 3, "11.333333333328482694923877716064453125", "84 55 55 55 55 35",
     " 1.13333333333285E+0001"},
    {115, 27, "8.518518518525524996221065521240234375", "84 F7 12 DA 4B 08",
     " 8.51851851852553E+0000"},
    {50, 1, "100", "87 00 00 00 00 48", " 1.00000000000000E+0002"},
    {64, 1, "128", "88 00 00 00 00 00", " 1.28000000000000E+0002"},
    {2147483647, 1, "4294967294", "A0 00 FE FF FF 7F", " 4.29496729400000E+0009"},
};

TEST(EstimaPi, ValorBytesYTexto) {
  for (const auto& e : Estimaciones) {
    const Real6 pi = EstimaPi(e.Tiradas, e.Cortes);
    const std::string caso = std::to_string(e.Tiradas) + "/" + std::to_string(e.Cortes);
    EXPECT_EQ(Exacto(LeeReal6(pi)), e.Valor) << caso;
    EXPECT_EQ(HexReal6(pi), e.Bytes) << caso;
    EXPECT_EQ(TextoReal(LeeReal6(pi)), e.Texto) << caso;
  }
}

TEST(TopeTiradas, LaCuentaNoPasaDelMaximo) {
  // Starting two below the top leaves room for two throws, to 2147483646 and 2147483647, before
  // the refusal.
  int32_t tiradas = TopeTiradas - 2;
  EXPECT_TRUE(SumaTirada(tiradas));
  EXPECT_TRUE(SumaTirada(tiradas));
  // Comparing with the literal rather than with TopeTiradas pins the top itself at 2^31 - 1.
  EXPECT_EQ(tiradas, 2147483647);
  // At the top no throw is counted, so the tally never wraps negative.
  EXPECT_FALSE(SumaTirada(tiradas));
  // A refusal must leave the tally as it was, because the estimate below is still formed from it.
  EXPECT_EQ(tiradas, 2147483647);
  // The estimate at the top is still well formed.
  EXPECT_EQ(TextoReal(LeeReal6(EstimaPi(tiradas, tiradas))), " 2.00000000000000E+0000");
}

}  // namespace
