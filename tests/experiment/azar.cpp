// The random source: the draws from the start state and the jump ahead.
#include <gtest/gtest.h>

#include "azar.h"
#include "util.h"

namespace {

// Semilla is state shared between tests, and each draw advances it. Setting it to 0 before each
// test keeps the expected values independent of the order in which the tests run.
class AzarDesdeElInicio : public testing::Test {
 protected:
  void SetUp() override { Semilla = 0; }
};

struct Sorteo {
  uint32_t Semilla;
  const char* Azar;
  const char* BytesUno;
  const char* Aleatorio360;
  const char* Bytes360;
};

// The rows are consecutive draws and must stay in order. Each draw is the new state over 2^32:
// 0x08088406 gives 0.03137..., and 360 times that is 11.2967...
const Sorteo PrimerosOcho[] = {
    {0x00000001, "0.00000000023283064365386962890625", "61 00 00 00 00 00",
     "0.00000008381903171539306640625", "69 00 00 00 00 34"},
    {0x08088406, "0.0313799395225942134857177734375", "7C 00 60 40 88 00",
     "11.2967782281339168548583984375", "84 00 87 9A BF 34"},
    {0xDC6DAC1F, "0.86104846722446382045745849609375", "80 00 1F AC 6D 5C",
     "309.97744820080697536468505859375", "89 CC 05 1D FD 1A"},
    {0x33DC589C, "0.202580965124070644378662109375", "7E 00 70 62 71 4F",
     "72.929147444665431976318359375", "87 C0 36 B9 DB 11"},
    {0x45DE2B0D, "0.27292126719839870929718017578125", "7F 00 1A 56 BC 0B",
     "98.25165619142353534698486328125", "87 90 14 D9 80 44"},
    {0xABF18B42, "0.6716544185765087604522705078125", "80 00 42 8B F1 2B",
     "241.7955906875431537628173828125", "88 D0 D4 AB CB 71"},
    {0x5195C04B, "0.31869127112440764904022216796875", "7F 00 96 80 2B 23",
     "114.72885760478675365447998046875", "87 F0 D2 2C 75 65"},
    {0x296B6D78, "0.16179546527564525604248046875", "7E 00 E0 B5 AD 25",
     "58.24636749923229217529296875", "86 00 C3 47 FC 68"},
};

const Real6 Uno = Bytes6(0x81, 0, 0, 0, 0, 0);
// The exponent byte gives 2^(0x89 - 0x81) = 256 and the top byte 0x34 = 52 gives 1 + 52/128, so
// the value is 256 * 1.40625 = 360.
const Real6 Tres60 = Bytes6(0x89, 0, 0, 0, 0, 0x34);

TEST_F(AzarDesdeElInicio, LosPrimerosOchoSorteos) {
  for (const auto& s : PrimerosOcho) {
    // One draw serves both ranges, since AleatorioDe scales the draw it is given; a second call to
    // Azar would move Semilla on and break the next row.
    const Extended r = Azar();
    EXPECT_EQ(Semilla, s.Semilla);
    EXPECT_EQ(Exacto(r), s.Azar);
    EXPECT_EQ(HexReal6(AleatorioDe(r, Real6{}, Uno)), s.BytesUno);
    const Real6 grados = AleatorioDe(r, Real6{}, Tres60);
    EXPECT_EQ(HexReal6(grados), s.Bytes360);
    // Nothing is rounded here: 360 is 45 * 8, so a 32-bit draw times 45 needs at most 38 bits, and
    // the Real6 significand holds 40.
    EXPECT_EQ(Exacto(LeeReal6(grados)), s.Aleatorio360);
  }
}

TEST_F(AzarDesdeElInicio, AleatorioTomaUnSorteoYEsExacto) {
  EXPECT_EQ(LeeReal6(Aleatorio(Real6{}, Uno)), 0x1p-32);
  EXPECT_EQ(Semilla, 1u);
  EXPECT_EQ(HexReal6(Aleatorio(Real6{}, Tres60)), "84 00 87 9A BF 34");
  EXPECT_EQ(Semilla, 0x08088406u);
  // The largest angle there can be lies just below 360.
  EXPECT_EQ(Exacto(LeeReal6(AleatorioDe(AzarDe(0xFFFFFFFF), Real6{}, Tres60))),
            "359.99999991618096828460693359375");
  EXPECT_EQ(LeeReal6(AleatorioDe(AzarDe(0), Real6{}, Tres60)), 0.0);
}

TEST(SaltaSemilla, CoincideConLosPasosUnoAUno) {
  uint32_t s = 0x12345678;
  const uint32_t inicio = s;
  // Starting at k = 0 checks that a jump of no steps leaves the state alone. Since s moves on
  // after the comparison, it is k steps from inicio each time it is compared.
  for (uint64_t k = 0; k <= 5000; ++k) {
    ASSERT_EQ(SaltaSemilla(inicio, k), s) << k;
    s = SiguienteSemilla(s);
  }
  EXPECT_EQ(SaltaSemilla(0, 3), 0xDC6DAC1Fu);
}

TEST(SaltaSemilla, ElCicloRecorreLos2Elevado32Estados) {
  EXPECT_EQ(SaltaSemilla(0, uint64_t{1} << 32), 0u);
  EXPECT_EQ(SaltaSemilla(0xCAFEBABE, uint64_t{1} << 32), 0xCAFEBABEu);
  // No shorter period: the cycle length divides 2^32, so 2^31 is the one to rule out.
  EXPECT_NE(SaltaSemilla(0, uint64_t{1} << 31), 0u);
  // Two jumps must add up: 1000000007 + 3000000000 = 4000000007 steps.
  EXPECT_EQ(SaltaSemilla(SaltaSemilla(7, 1000000007), 3000000000u), SaltaSemilla(7, 4000000007u));
}

}  // namespace
