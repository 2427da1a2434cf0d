// The 128-bit helpers of the software arithmetic: the 32-bit-half versions, which
// compilers without a 128-bit integer use, against the native ones, and the
// software sine and cosine at points whose results follow from the 66-bit pi.
#include <gtest/gtest.h>

#include <random>

#include "ancho128.h"
#include "extended_soft.h"
#include "real6.h"
#include "tirada.h"

namespace {

TEST(Ancho128, ProductoPortatilEsElProductoCompleto) {
  EXPECT_EQ(ProductoPortatil(~uint64_t{0}, ~uint64_t{0}), (Ancho128{~uint64_t{0} - 1, 1}));
  EXPECT_EQ(ProductoPortatil(uint64_t{1} << 63, 2), (Ancho128{1, 0}));
  EXPECT_EQ(ProductoPortatil(0, 12345), (Ancho128{0, 0}));
  std::mt19937_64 azar(11);
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t a = azar() >> (i % 64), b = azar() >> (i % 17);
    const Ancho128 p = ProductoPortatil(a, b);
    ASSERT_EQ(p, Producto(a, b)) << a << " * " << b;
#ifdef LANZIL_ENTERO128
    const unsigned __int128 q = static_cast<unsigned __int128>(a) * b;
    ASSERT_EQ(p, (Ancho128{static_cast<uint64_t>(q >> 64), static_cast<uint64_t>(q)}));
#endif
  }
}

TEST(Ancho128, CocientePortatilConSuResto) {
  std::mt19937_64 azar(12);
  for (int i = 0; i < 1000000; ++i) {
    uint64_t d = azar() >> (i % 64);
    if (d == 0) d = 1;
    // The numerator's top word below the divisor, so the quotient fits.
    const Ancho128 n{azar() % d, azar()};
    uint64_t resto;
    const uint64_t q = CocientePortatil(n, d, resto);
    ASSERT_LT(resto, d);
    // q * d + resto gives the numerator back.
    ASSERT_EQ(Suma128(Producto(q, d), {0, resto}), n) << n.Alto << ":" << n.Bajo << " / " << d;
    uint64_t resto2;
    ASSERT_EQ(q, Cociente(n, d, resto2));
    ASSERT_EQ(resto, resto2);
  }
  // The correction steps of the digit estimate: divisors just above 2^63 and
  // numerators just below them.
  uint64_t resto;
  EXPECT_EQ(CocientePortatil({0x8000000000000000u, 0}, 0x8000000000000001u, resto),
            0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(resto, 2u);
}

// With the program's own pi, the Real6 just below pi and the throw's chain,
// the sine and cosine keep to the 66-bit reduction on any build.
TEST(SenoSoft, ReduceConElPiDeSesentaYSeisBits) {
  // P66 - theta, exactly: the reduced argument is too small for its cube to
  // reach the 64th bit.
  const ExtendedSoft theta = LeeReal6(Real6::DeBytes(0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49));
  // P66 is C90FDAA22168C234.C (hexadecimal) units of 2^-62: the part within
  // 64 bits cancels exactly against theta, and the rest adds exactly to that.
  const ExtendedSoft reducido = (DeBitsSoft({0xC90FDAA22168C234u, 0x4000}) - theta) +
                                DeBitsSoft({0xC000000000000000u, 0x4000 - 64});
  EXPECT_TRUE(Seno(theta) == reducido);
  EXPECT_TRUE(Seno(-theta) == -reducido);
  EXPECT_TRUE(Coseno(ExtendedSoft(0)) == ExtendedSoft(1));
  EXPECT_TRUE(Seno(ExtendedSoft(0)) == ExtendedSoft(0));
  // Tiny arguments are their own sine, and a denormal stays one.
  for (BitsExtended f :
       {BitsExtended{0x8000000000000001u, 0x3FFF - 40}, BitsExtended{0x0000000000000123u, 0}}) {
    EXPECT_TRUE(Seno(DeBitsSoft(f)) == DeBitsSoft(f));
    EXPECT_TRUE(Coseno(DeBitsSoft(f)) == ExtendedSoft(1));
  }
  // Out of range gives 0; infinity and NaN are invalid.
  EXPECT_TRUE(Seno(DeBitsSoft({uint64_t{1} << 63, 0x3FFF + 63})) == ExtendedSoft(0));
  EXPECT_THROW(Seno(std::numeric_limits<ExtendedSoft>::infinity()), ErrorLanzil);
  EXPECT_THROW(Coseno(std::numeric_limits<ExtendedSoft>::quiet_NaN()), ErrorLanzil);
}

// Tiny arguments put the cosine right next to a rounding point: 1 - r^2/2 with
// r^2/2 near 2^-65, half a unit below 1.
TEST(SenoSoft, CosenoDeArgumentosDiminutos) {
  const struct {
    BitsExtended x, Coseno;
  } casos[] = {
      // 1 - 2^-65 (1 + 2^-62) - ...: just below the midpoint, rounds down.
      {{0x8000000000000001u, 0x3FFF - 32}, {0xFFFFFFFFFFFFFFFFu, 0x3FFE}},
      // 1 - 2^-65 + 2^-128/24: just above it, rounds to 1.
      {{0x8000000000000000u, 0x3FFF - 32}, {0x8000000000000000u, 0x3FFF}},
      // 1 - 2^-63 + 2^-124/24: 1 - 2^-63 is a value of the format.
      {{0x8000000000000000u, 0x3FFF - 31}, {0xFFFFFFFFFFFFFFFEu, 0x3FFE}},
      // Far smaller: 1.
      {{0xC000000000000000u, 0x3FFF - 40}, {0x8000000000000000u, 0x3FFF}},
  };
  for (const auto& c : casos) {
    for (const uint16_t signo : {0, 0x8000}) {
      const BitsExtended x{c.x.Significando, static_cast<uint16_t>(c.x.SignoExponente | signo)};
      const BitsExtended r = BitsDe(Coseno(DeBitsSoft(x)));
      EXPECT_EQ(r.Significando, c.Coseno.Significando) << std::hex << x.SignoExponente;
      EXPECT_EQ(r.SignoExponente, c.Coseno.SignoExponente);
    }
  }
}

// The two angle draws where the unit's last bit decides the held dy: the software
// throw holds what the unit's does.
TEST(SenoSoft, LosDosAngulosDondeLaUnidadDecideElDy) {
  const struct {
    uint32_t Semilla;
    BitsExtended SenoDeLaUnidad;
  } casos[] = {{0x71EB7F23u, {0xAD6F5540F77FFFFFu, 0x3FFD}},
               {0xF9AE372Cu, {0x9E3087FCD7800000u, 0xBFFC}}};
  for (const auto& c : casos) {
    const Real6 deg = AleatorioDe(AzarDe(c.Semilla), CeroReal6, CotaAngulo);
    const Real6 theta =
        GuardaReal6(((LeeReal6(deg) * Extended(FactorGrados)) * PiExtended) * UnoEntre360);
    const ExtendedSoft s = Seno(ExtendedSoft(LeeReal6(theta)));
    EXPECT_EQ(BitsDe(s).Significando, c.SenoDeLaUnidad.Significando);
    EXPECT_EQ(BitsDe(s).SignoExponente, c.SenoDeLaUnidad.SignoExponente);
    // The correctly rounded sine lies one unit away, across the hold's rounding point.
    const ExtendedSoft vecino =
        DeBitsSoft({c.SenoDeLaUnidad.Significando ^ 0xFFFFFF, c.SenoDeLaUnidad.SignoExponente});
    EXPECT_FALSE(GuardaReal6(static_cast<Extended>(s)) ==
                 GuardaReal6(static_cast<Extended>(vecino)));
  }
}

// Arguments on a 128th fall halfway between two points of the sine's table, the
// far end of its interpolation; sin^2 + cos^2 must still be 1 to the last bits.
TEST(SenoSoft, PitagorasEnLosPuntosDeLaTabla) {
  const ExtendedSoft minimo = DeBitsSoft({uint64_t{1} << 63, 0x3FFF - 60});
  for (int j = 1; j <= 201; ++j) {
    for (int lado = -1; lado <= 1; ++lado) {
      const ExtendedSoft x = ExtendedSoft(j) / ExtendedSoft(128) +
                             ExtendedSoft(lado) * DeBitsSoft({uint64_t{1} << 63, 0x3FFF - 70});
      const ExtendedSoft s = Seno(x), c = Coseno(x);
      const ExtendedSoft uno = s * s + c * c - ExtendedSoft(1);
      EXPECT_TRUE(uno < minimo && -uno < minimo) << j << "/128 " << lado;
    }
  }
}

}  // namespace
