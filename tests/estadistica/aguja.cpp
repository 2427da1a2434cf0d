// The laboratory's figures: the measures read from text, the estimate, and what
// theory says of any needle over any floor, against independent computations and a
// simulation with the exact throw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "cuentas.h"
#include "experimentos.h"
#include "laboratorio.h"
#include "medida.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

// Writes the six bytes in storage order as two-digit hex, so a failed comparison shows the bits
// and not a rounded decimal. Six pairs, five spaces and the terminator fill the 18 characters of
// the buffer exactly; a longer format needs a larger one.
std::string Hex(const Real6& r) {
  char s[18];
  std::snprintf(s, sizeof s, "%02X %02X %02X %02X %02X %02X", r.Bytes[0], r.Bytes[1], r.Bytes[2],
                r.Bytes[3], r.Bytes[4], r.Bytes[5]);
  return s;
}

TEST(LeeMedida, TextosAceptados) {
  struct Caso {
    const char* Texto;
    const char* Bytes;
  };
  // The first byte is the exponent, 81 for values from 1 up to 2; the last holds the top fraction
  // bits under an implied leading 1. So 31 = 1.9375 * 2^4 gives 85, and 78, since 78/80 in hex is
  // 0.9375.
  const Caso casos[] = {
      {"1", "81 00 00 00 00 00"},
      {"31", "85 00 00 00 00 78"},
      {"40", "86 00 00 00 00 20"},
      {"2,5", "82 00 00 00 00 20"},
      {"0.75", "80 00 00 00 00 40"},
      {"  3  ", "82 00 00 00 00 40"},
      {"+7", "83 00 00 00 00 60"},
      {"0007", "83 00 00 00 00 60"},
      {"360,0", "89 00 00 00 00 34"},
      {"1000000", "94 00 00 00 24 74"},
      {"1000000,000000", "94 00 00 00 24 74"},
      // Decimals no Real6 holds: the nearest, as the hold gives for the nearest
      // extended value.
      {"0,1", "7D CD CC CC CC 4C"},
      {"0.100000", "7D CD CC CC CC 4C"},
  };
  for (const Caso& c : casos) {
    const LecturaMedida l = LeeMedida(QueLongitud, c.Texto);
    // Fatal on purpose: the next line dereferences Valor, which is empty when the text is refused.
    ASSERT_TRUE(l.Valor) << c.Texto << ": " << l.Mensaje;
    EXPECT_EQ(Hex(*l.Valor), c.Bytes) << c.Texto;
  }
  // The lower limit itself is accepted, and held as the quotient 1/1000 rounded from extended.
  EXPECT_EQ(*LeeMedida(QueSeparacion, "0,001").Valor, GuardaReal6(Extended(1) / Extended(1000)));
}

TEST(LeeMedida, TextosRechazados) {
  const std::string numero =
      "debe ser un número, entero o con decimales tras una coma o un punto (31, 2,5 o 0.75)";
  const std::string rango = "debe estar entre 0,001 y 1000000";
  const std::string decimales = "admite como mucho 6 decimales";
  // Porque is a reference, so the three sentences must be declared before the table and outlive
  // it. The cases also fix which complaint wins: 0,0000001 is below the range too, yet the answer
  // is about its decimals. The twenty nines exceed 64 bits and must still be reported as out of
  // range, not wrapped into some other value.
  const struct {
    const char* Texto;
    const std::string& Porque;
  } casos[] = {
      {"", numero},
      {"   ", numero},
      {"abc", numero},
      {"1e3", numero},
      {"1,2,3", numero},
      {"1.000.000", numero},
      {"2,", numero},
      {",5", numero},
      {"12 34", numero},
      {"\t5", numero},
      {"5 m", numero},
      {"-", numero},
      {"0", rango},
      {"0,0009", rango},
      {"0,000999", rango},
      {"-5", rango},
      {"-0,5", rango},
      {"1000001", rango},
      {"1000000,000001", rango},
      {"99999999999999999999", rango},
      {"0,0000001", decimales},
      {"3,1415926", decimales},
  };
  for (const auto& c : casos) {
    const LecturaMedida l = LeeMedida(QueSeparacion, c.Texto);
    EXPECT_FALSE(l.Valor) << c.Texto;
    // The text is quoted as it was given, outer spaces included.
    EXPECT_EQ(l.Mensaje,
              std::string("La separación entre líneas ") + c.Porque + ": «" + c.Texto + "»");
  }
}

// Over many decimals, the value held is the nearest Real6: the value lies within
// half the gap to each neighbour. Every product below is exact in extended.
TEST(LeeMedida, ElReal6MasCercano) {
  uint32_t azar = 12345;
  for (int i = 0; i < 20000; ++i) {
    azar = azar * 1103515245u + 12345u;
    // After the shift 24 bits remain, so the cast cannot turn negative; the remainder gives 0 to 6
    // decimals, the most that LeeMedida admits.
    const int decimales = static_cast<int>(azar >> 8) % 7;
    long long escala = 1;
    for (int j = 0; j < decimales; ++j) escala *= 10;
    azar = azar * 1103515245u + 12345u;
    const long long entero = 1 + static_cast<long long>(azar % 1000000u) * (azar >> 29);
    // Keeps valor / escala within the accepted range. With six decimals escala / 1000 adds 1000
    // millionths, so the result passes 0,001; with none, the remainder is at most 999999 and the
    // added 1 reaches 1000000 at most.
    const long long valor = entero % (1000000 * escala) + escala / 1000 + 1;
    const Real6 r = Real6DeDecimal(valor, decimales);
    const Extended x = LeeReal6(r);
    const BitsExtended f = BitsDe(x);
    // The gap between neighbours at x: a Real6 has 40 significant bits, so its last one weighs
    // 2^-39 of the leading one. For x = 1 this is 2^-39. Lowering the exponent field directly
    // works because x is positive and far from the smallest exponents.
    const Extended ulp = DeBits({uint64_t{1} << 63, static_cast<uint16_t>(f.SignoExponente - 39)});
    // The shift drops the explicit leading bit of the extended format; nothing left means an exact
    // power of two. Below such a value the neighbours are twice as close, so half the gap there is
    // a quarter of ulp.
    const bool potencia = (f.Significando << 1) == 0;
    const Extended abajo = x - (potencia ? ulp * Extended(0.25) : ulp * Extended(0.5));
    const Extended arriba = x + ulp * Extended(0.5);
    // Both sides are multiplied by escala because dividing valor would round. The lower bound
    // admits equality and the upper does not: a value halfway between two Real6 must go to the
    // larger.
    ASSERT_LE(abajo * Extended(escala), Extended(valor)) << valor << " / " << escala;
    ASSERT_LT(Extended(valor), arriba * Extended(escala)) << valor << " / " << escala;
  }
}

TEST(EstimaPiLaboratorio, ConLaAgujaDeLaSemillaEsEstimaPi) {
  const int32_t filas[][2] = {{1, 1},    {4, 3},     {8, 5},         {11, 7},
                              {100, 67}, {355, 226}, {1000, 651},    {1000000, 636823},
                              {17, 3},   {115, 27},  {2147483647, 1}};
  for (const auto& f : filas) {
    const Real6 lab = EstimaPiLaboratorio(f[0], f[1], UnoReal6, UnoReal6);
    // With length and spacing both 1, the general formula must agree to the last bit, not just
    // closely.
    EXPECT_EQ(lab, EstimaPi(f[0], f[1])) << f[0] << " " << f[1];
    EXPECT_EQ(TextoReal(LeeReal6(lab)), TextoReal(LeeReal6(EstimaPi(f[0], f[1]))));
  }
  // 31 over 40: 2 * 31 * 100 / (40 * 49) = 3.1632653..., formed in its order.
  const Real6 l = GuardaReal6(31), d = GuardaReal6(40);
  const Extended esperado =
      ((Extended(100) / Extended(49)) * Extended(2) * Extended(31)) / Extended(40);
  EXPECT_EQ(EstimaPiLaboratorio(100, 49, l, d), GuardaReal6(esperado));
  // Twelve characters: the leading space, the 3, the point and nine decimals.
  EXPECT_EQ(TextoReal(LeeReal6(EstimaPiLaboratorio(100, 49, l, d))).substr(0, 12), " 3.163265306");
}

TEST(TeoriaAguja, ArcoTangente) {
  for (double x : {0.0, 1e-9, 0.01, 0.0985, 0.3, 0.5, 1.0, 1.0000001, 2.0, 10.0, 1e6, 1e12}) {
    const double a = static_cast<double>(ArcoTangente(Extended(x)));
    // The slack is absolute up to 1 and relative above it. Near pi/2 it is 3.1e-16, while doubles
    // there lie 2.2e-16 apart, so at most the neighbouring double passes.
    EXPECT_NEAR(a, std::atan(x), 2e-16 * std::max(1.0, std::atan(x))) << x;
  }
}

Real6 R6(double x) {
  return GuardaReal6(Extended(x));
}

TEST(TeoriaAguja, ProbabilidadYLineasEsperadas) {
  const double pi = std::numbers::pi;
  struct Par {
    double L, D;
  };
  for (const Par p : {Par{31, 40}, Par{1, 1}, Par{3, 2}, Par{7, 1}, Par{1, 1e6}, Par{2.5, 0.75},
                      Par{1e6, 0.001}}) {
    // The ratio comes from the stored measures, not from p.L / p.D: 0.001 has no exact Real6, and
    // its rounding would otherwise count as an error of the formula.
    const double r = static_cast<double>(RazonAguja(R6(p.L), R6(p.D)));
    // 1 / (r + sqrt(r * r - 1)) equals r - sqrt(r * r - 1) without subtracting two nearly equal
    // numbers; at r near 1e9 that difference would lose all its digits.
    const double esperada =
        r <= 1 ? 2 * r / pi : 2 / pi * (1 / (r + std::sqrt(r * r - 1)) + std::acos(1 / r));
    const double probabilidad = static_cast<double>(ProbabilidadDeCorte(R6(p.L), R6(p.D)));
    EXPECT_NEAR(probabilidad, esperada, 1e-13) << p.L << " " << p.D;
    EXPECT_LE(probabilidad, 1.0);
    EXPECT_NEAR(static_cast<double>(LineasEsperadas(R6(p.L), R6(p.D))), 2 * r / pi,
                1e-15 * std::max(1.0, r));
  }
  // The two formulas meet at r = 1, and the chance tends to 1 for a long needle.
  EXPECT_DOUBLE_EQ(static_cast<double>(ProbabilidadDeCorte(UnoReal6, UnoReal6)), 2 / pi);
  // 2^-30 fits in the fraction of a Real6, so casiUno stays above 1 and takes the long needle's
  // formula.
  const Real6 casiUno = GuardaReal6(Extended(1) + Extended(0x1p-30));
  EXPECT_NEAR(static_cast<double>(ProbabilidadDeCorte(casiUno, UnoReal6)), 2 / pi, 1e-4);
  // For large r the chance is about 1 - 1 / (pi * r), here 1 - 3.2e-10.
  EXPECT_GT(static_cast<double>(ProbabilidadDeCorte(R6(1e6), R6(0.001))), 1 - 1e-9);
}

// E[X^2] by quadrature over the angle, with E[X^2 | h] = h (2m + 1) - m (m + 1),
// m = floor(h), h = r sin(phi): in double, by the midpoint rule.
double VarianzaPorCuadratura(double r) {
  const int pasos = 2000000;
  const double pi = std::numbers::pi;
  double suma = 0, sumaX = 0;
  for (int i = 0; i < pasos; ++i) {
    // A quarter turn is enough, by the symmetry of the sine.
    const double h = r * std::sin((i + 0.5) * (pi / 2) / pasos);
    const double m = std::floor(h);
    // Given h, the needle crosses m + 1 lines with chance h - m, and m otherwise. For h = 2.3: 0.7
    // * 4 + 0.3 * 9 = 5.5, and the expression gives 2.3 * 5 - 6 = 5.5.
    suma += h * (2 * m + 1) - m * (m + 1);
    sumaX += h;
  }
  const double media = sumaX / pasos;
  return suma / pasos - media * media;
}

TEST(TeoriaAguja, VarianzaDeLasLineasCruzadas) {
  const double pi = std::numbers::pi;
  // A needle no longer than the spacing: a Bernoulli.
  for (const auto& [l, d] : {std::pair{31.0, 40.0}, {1.0, 1.0}, {1.0, 1e6}}) {
    // With at most one line crossed, the mean is the chance itself: for 31 over 40, 0.4934, and a
    // variance of 0.25 less a trace.
    const double mu = 2 * l / (pi * d);
    EXPECT_NEAR(static_cast<double>(VarianzaLineas(R6(l), R6(d))), mu * (1 - mu), 1e-15);
  }
  // Longer: the sums against quadrature of the same integral, written another way.
  for (const auto& [l, d] :
       {std::pair{3.0, 2.0}, {7.0, 1.0}, {2.5, 0.75}, {1.0000001, 1.0}, {100.5, 1.0}}) {
    const double v = static_cast<double>(VarianzaLineas(R6(l), R6(d)));
    EXPECT_NEAR(v, VarianzaPorCuadratura(l / d), 1e-6 * std::max(1.0, v)) << l << " " << d;
  }
  // Past the sums' end the limit takes over without a step.
  const double antes = static_cast<double>(VarianzaLineas(R6(4096), UnoReal6));
  const double despues = static_cast<double>(VarianzaLineas(R6(4096.001), UnoReal6));
  // For long needles the variance grows as the square of the ratio. The step expected is 4.9e-7,
  // far above the tolerance, so a value that stayed still would fail as well as one that jumped.
  const double crece = 4096.001 * 4096.001 / 4096 / 4096;
  EXPECT_NEAR(despues / antes, crece, 1e-9);
}

// The exact throws of the sequence: the lines' mean and variance, the crossings'
// share, against theory, within five standard errors.
TEST(TeoriaAguja, ContraUnaSimulacion) {
  struct Par {
    double L, D;
  };
  constexpr int64_t Tiradas = 100000;
  for (const Par p : {Par{31, 40}, Par{3, 2}, Par{7, 1}, Par{2.5, 0.75}}) {
    const Real6 l = R6(p.L), d = R6(p.D);
    // Each pair starts from the same fixed state, so the sample, and with it the verdict, repeats
    // from run to run.
    uint32_t s = SemillaTrasTiradas(1000);
    // The throws are kept because the central moments need the mean, known only after the first
    // pass.
    std::vector<double> lineas(Tiradas);
    double suma = 0;
    int64_t cortes = 0;
    for (double& x : lineas) {
      const TiradaLaboratorio t = TiraLaboratorio(s, l, d);
      x = static_cast<double>(t.Lineas);
      suma += x;
      // Counts a throw once however many lines it crosses; suma takes them all.
      cortes += t.Corta;
    }
    const double mu = static_cast<double>(LineasEsperadas(l, d));
    const double var = static_cast<double>(VarianzaLineas(l, d));
    const double media = suma / Tiradas;
    EXPECT_NEAR(media, mu, 5 * std::sqrt(var / Tiradas)) << p.L << " " << p.D;
    double cuadrados = 0, cuartas = 0;
    for (const double x : lineas) {
      cuadrados += (x - media) * (x - media);
      cuartas += (x - media) * (x - media) * (x - media) * (x - media);
    }
    const double muestral = cuadrados / (Tiradas - 1);
    // The sample variance's standard error, sqrt((m4 - var^2) / N).
    const double error = std::sqrt((cuartas / Tiradas - muestral * muestral) / Tiradas);
    EXPECT_NEAR(muestral, var, 5 * error) << p.L << " " << p.D;
    const double pc = static_cast<double>(ProbabilidadDeCorte(l, d));
    EXPECT_NEAR(static_cast<double>(cortes) / Tiradas, pc, 5 * std::sqrt(pc * (1 - pc) / Tiradas));
  }
}

TEST(TeoriaAguja, LaBandaYLaDesviacionDeLaSemilla) {
  for (int32_t n : {1, 10, 1000, 100000, 2147483647}) {
    // Exact equality, up to the largest count an int32_t holds: the general formula must reduce to
    // the unit needle's without a different rounding.
    EXPECT_EQ(DesviacionTeoricaAguja(n, UnoReal6, UnoReal6), DesviacionTeorica(n));
  }
  for (const auto& [n, c] : {std::pair{10, 7}, {1000, 651}, {1000000, 636823}}) {
    const Banda95 a = BandaAguja(n, c, c, UnoReal6, UnoReal6), b = BandaDe(n, c);
    EXPECT_EQ(a.Estimacion, b.Estimacion);
    EXPECT_EQ(a.Bajo, b.Bajo);
    EXPECT_EQ(a.Alto, b.Alto);
  }
  // For another short needle the same binomial band, about its own estimate; for a
  // long one, from the lines' variance.
  const Banda95 corta = BandaAguja(1000, 490, 490, R6(31), R6(40));
  EXPECT_EQ(corta.Estimacion, LeeReal6(EstimaPiLaboratorio(1000, 490, R6(31), R6(40))));
  const double p = 0.49, e = 2 * 31.0 / 40 / p;
  // The estimate is 2r / p, whose slope in p is 2r / p^2; that times the binomial error of p gives
  // the half width. Here it is about 0.200 around 3.163.
  EXPECT_NEAR(static_cast<double>(corta.Alto - corta.Estimacion),
              1.959964 * 2 * 31.0 / 40 / (p * p) * std::sqrt(p * (1 - p) / 1000), 1e-6);
  EXPECT_NEAR(static_cast<double>(corta.Estimacion), e, 1e-9);
  // Here crossings and lines differ, 900 against 2228, and the expected width uses only the lines,
  // through their mean per throw.
  const Banda95 larga = BandaAguja(1000, 900, 2228, R6(7), R6(1));
  const double xbar = 2.228, var = static_cast<double>(VarianzaLineas(R6(7), R6(1)));
  EXPECT_NEAR(static_cast<double>(larga.Estimacion - larga.Bajo),
              1.959964 * 14 / (xbar * xbar) * std::sqrt(var / 1000), 1e-6);
  // The theoretical deviation puts the expected mean 2r / pi where the band puts the observed one,
  // so 2r / mean^2 becomes pi^2 / (2r), with 2r = 14.
  EXPECT_NEAR(DesviacionTeoricaAguja(1000, R6(7), R6(1)),
              std::numbers::pi * std::numbers::pi / 14 * std::sqrt(var / 1000), 1e-12);
}

}  // namespace
