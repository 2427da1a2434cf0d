// One throw: the first throws from start-up, the verdicts, the crossings after n
// throws, and the throw computed from two given draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "figuras.h"
#include "tirada.h"
#include "util.h"
#include "veredicto_escalar.h"

namespace {

class TiradaDesdeElInicio : public testing::Test {
 protected:
  void SetUp() override { Semilla = 0; }
};

constexpr int32_t AnchoTablero = 189, AltoTablero = 184;

TEST(ConstantesTirada, SonLosBitsFijados) {
  for (const Real6& c : {LongitudVer, SeparacionVer, LongitudSV, SeparacionSV})
    EXPECT_EQ(HexReal6(c), "81 00 00 00 00 00");
  EXPECT_EQ(HexReal6(CotaAngulo), "89 00 00 00 00 34");
  EXPECT_EQ(HexReal6(CeroReal6), "00 00 00 00 00 00");
  const auto bits = [](Extended x) {
    const BitsExtended f = BitsDe(x);
    char s[24];
    std::snprintf(s, sizeof s, "%016llX %04X", static_cast<unsigned long long>(f.Significando),
                  f.SignoExponente);
    return std::string(s);
  };
  EXPECT_EQ(bits(PiExtended), "C90FDAA22168C235 4000");
  EXPECT_EQ(bits(UnoEntre360), "B60B60B60B60B60B 3FF6");
}

struct Fila {
  uint32_t SemillaPosicion, SemillaAngulo;
  const char *Y, *Deg, *Theta, *Dy, *S;
  bool Corta;
  Punto Inicio, Fin;
};

const Fila PrimerasCinco[] = {
    {0x00000001,
     0x08088406,
     "2.32830644e-10",
     "11.2967782",
     "0.197165975",
     "0.195891003",
     "0.195891004",
     false,
     {94, 60},
     {156, 72}},
    {0xDC6DAC1F,
     0x33DC589C,
     "0.861048467",
     "72.9291474",
     "1.27285374",
     "0.955942475",
     "1.81699094",
     true,
     {94, 115},
     {112, 176}},
    {0x45DE2B0D,
     0xABF18B42,
     "0.272921267",
     "241.795591",
     "4.22012917",
     "-0.881267083",
     "-0.608345816",
     true,
     {94, 77},
     {64, 21}},
    {0x5195C04B,
     0x296B6D78,
     "0.318691271",
     "58.2463675",
     "1.01659089",
     "0.850318862",
     "1.16901013",
     true,
     {94, 80},
     {127, 134}},
    {0x5F4B0359,
     0x6CF8F4BE,
     "0.372238359",
     "153.242556",
     "2.67458716",
     "0.450214451",
     "0.822452809",
     false,
     {94, 83},
     {37, 111}},
};

TEST_F(TiradaDesdeElInicio, LasCincoPrimerasDelTablero) {
  for (const auto& f : PrimerasCinco) {
    const uint32_t antes = Semilla;
    const Extended r1 = Azar();
    EXPECT_EQ(Semilla, f.SemillaPosicion);
    const Extended r2 = Azar();
    EXPECT_EQ(Semilla, f.SemillaAngulo);
    const Tirada t = TiraDe(r1, r2, LongitudVer, SeparacionVer);
    EXPECT_EQ(Cifras(LeeReal6(t.Y)), f.Y);
    EXPECT_EQ(Cifras(LeeReal6(t.Deg)), f.Deg);
    EXPECT_EQ(Cifras(LeeReal6(t.Theta)), f.Theta);
    EXPECT_EQ(Cifras(LeeReal6(t.Dy)), f.Dy);
    EXPECT_EQ(Cifras(t.S), f.S);
    EXPECT_EQ(t.Corta, f.Corta);

    // CortaVer itself, replayed from the same state, gives the same throw.
    const uint32_t despues = Semilla;
    Semilla = antes;
    Punto inicio, fin;
    EXPECT_EQ(CortaVer(AnchoTablero, AltoTablero, inicio, fin), f.Corta);
    EXPECT_EQ(Semilla, despues);
    EXPECT_EQ(inicio, f.Inicio);
    EXPECT_EQ(fin, f.Fin);
  }
}

TEST_F(TiradaDesdeElInicio, LaPaginaDeVariasDaLosMismosVeredictos) {
  for (const auto& f : PrimerasCinco) EXPECT_EQ(CortaSV(), f.Corta);
  EXPECT_EQ(Semilla, 0x6CF8F4BEu);
}

TEST_F(TiradaDesdeElInicio, AmbasPaginasCompartenLaSecuencia) {
  for (int i = 0; i < 3; ++i) CortaSV();
  Punto inicio, fin;
  EXPECT_TRUE(CortaVer(AnchoTablero, AltoTablero, inicio, fin));
  EXPECT_EQ(inicio, (Punto{94, 80}));
  EXPECT_EQ(fin, (Punto{127, 134}));
}

TEST_F(TiradaDesdeElInicio, LosCuarentaPrimerosVeredictos) {
  const std::string esperado =
      "NSSSNN"
      "SSSSSSSSSSS"
      "NSNNNNSSSNNSSSSNNNNSNSS";
  std::string visto;
  // Any mix of the two pages takes from the same sequence.
  for (int i = 0; i < 40; ++i) {
    Punto inicio, fin;
    const bool c = i % 3 ? CortaSV() : CortaVer(AnchoTablero, AltoTablero, inicio, fin);
    visto += c ? 'S' : 'N';
  }
  EXPECT_EQ(visto, esperado);
  EXPECT_EQ(std::count(visto.begin(), visto.end(), 'S'), 25);
}

TEST_F(TiradaDesdeElInicio, CortesTrasNTiradas) {
  int n = 0, cortes = 0;
  for (const CortesTras& h : CortesDesdeElInicio) {
    for (; n < h.Tiradas; ++n) cortes += CortaSV();
    EXPECT_EQ(cortes, h.Cortes) << h.Tiradas;
  }
}

// The throw for two draws given directly, on the board of the design size.
struct DosSorteos {
  Extended R1, R2;
  bool Corta;
  Punto Inicio, Fin;
};

TEST(TiradaDeDosSorteos, CasosLimite) {
  const DosSorteos casos[] = {
      {0.0, 0.0, false, {94, 60}, {158, 60}}, {0.0, 0.25, false, {94, 60}, {94, 124}},
      {0.0, 0.5, false, {94, 60}, {30, 60}},  {0.0, 0.75, true, {94, 60}, {94, -4}},
      {0.5, 0.25, true, {94, 92}, {94, 156}}, {0.5, 0.5, false, {94, 92}, {30, 92}},
  };
  for (const auto& c : casos) {
    const Tirada t = TiraDe(c.R1, c.R2, LongitudVer, SeparacionVer);
    Punto inicio, fin;
    ExtremosAguja(t, SeparacionVer, AnchoTablero, AltoTablero, inicio, fin);
    const std::string caso = Cifras(c.R1) + ", " + Cifras(c.R2);
    EXPECT_EQ(t.Corta, c.Corta) << caso;
    EXPECT_EQ(inicio, c.Inicio) << caso;
    EXPECT_EQ(fin, c.Fin) << caso;
  }
}

TEST(TiradaDeDosSorteos, ValoresIntermedios) {
  // Flat needle on the upper line: s is exactly 0, no crossing.
  Tirada t = TiraDe(0.0, 0.0, LongitudVer, SeparacionVer);
  EXPECT_EQ(t.S, 0.0);
  // 90 degrees: theta is the Real6 just below pi/2, whose sine holds as 1.0.
  t = TiraDe(0.0, 0.25, LongitudVer, SeparacionVer);
  EXPECT_EQ(Cifras(LeeReal6(t.Theta), 15), "1.57079632679415");
  EXPECT_LT(LeeReal6(t.Theta), PiExtended * Extended(0.5));
  EXPECT_EQ(LeeReal6(t.Dy), 1.0);
  EXPECT_EQ(t.S, 1.0);
  // 180 degrees: the unit's sine of the Real6 just below pi.
  t = TiraDe(0.0, 0.5, LongitudVer, SeparacionVer);
  EXPECT_EQ(Cifras(LeeReal6(t.Theta), 15), "3.1415926535883");
  EXPECT_EQ(Cifras(LeeReal6(t.Dy), 8), "1.4887095e-12");
  EXPECT_GT(t.S, 0.0);
  // 270 degrees.
  t = TiraDe(0.0, 0.75, LongitudVer, SeparacionVer);
  EXPECT_EQ(LeeReal6(t.Dy), -1.0);
  EXPECT_EQ(t.S, -1.0);
  // Half way down: s = 1.5 crosses; flat to the left stays just above 0.5.
  EXPECT_EQ(TiraDe(0.5, 0.25, LongitudVer, SeparacionVer).S, 1.5);
  t = TiraDe(0.5, 0.5, LongitudVer, SeparacionVer);
  EXPECT_GT(t.S, 0.5);
  EXPECT_EQ(Cifras(LeeReal6(t.Dy), 5), "1.4887e-12");
}

}  // namespace

namespace {

// The batch page's shortcut must give the full throw's verdict for every pair of
// draws, above all for second ends on or next to a line.
TEST(CortaSVDe, CoincideConLaTiradaCompleta) {
  const auto completa = [](uint32_t k1, uint32_t k2) {
    return TiraDe(AzarDe(k1), AzarDe(k2), LongitudSV, SeparacionSV).Corta;
  };
  const struct {
    uint32_t K1, K2;
    bool Corta;
  } junto_a_las_lineas[] = {
      {0, 0, false},                   // flat on the upper line: s = 0
      {1, 0, false},                   // flat just below it
      {0, 1u << 30, false},            // straight down from line to line: s = 1
      {1, 1u << 30, true},             // one step lower: s just past the lower line
      {0, 1u << 31, false},            // 180 degrees: the unit's sine is +1.49e-12
      {0, 3u << 30, true},             // straight up: s = -1
      {0xFFFFFFFF, 0, false},          // flat just above the lower line
      {0xFFFFFFFF, 1, true},           // tilted down a hair from there
      {0, 0xFFFFFFFF, true},           // tilted up a hair from the upper line
      {0x80000000, 0x40000000, true},  // half way, straight down: s = 1.5
  };
  for (const auto& c : junto_a_las_lineas) {
    EXPECT_EQ(CortaSVDe(c.K1, c.K2), c.Corta) << c.K1 << ", " << c.K2;
    EXPECT_EQ(completa(c.K1, c.K2), c.Corta) << c.K1 << ", " << c.K2;
  }
  // A neighbourhood of each line crossing, and a broad random sample.
  for (uint32_t d = 0; d < 4096; ++d)
    for (uint32_t k2 : {0u, 1u << 30, 1u << 31, 3u << 30}) {
      ASSERT_EQ(CortaSVDe(d, k2 + d), completa(d, k2 + d)) << d << ", " << k2 + d;
      ASSERT_EQ(CortaSVDe(-d, k2 - d), completa(-d, k2 - d)) << -d << ", " << k2 - d;
    }
  uint32_t s = 12345;
  for (int i = 0; i < 2000000; ++i) {
    const uint32_t k1 = s = SiguienteSemilla(s), k2 = s = SiguienteSemilla(s);
    ASSERT_EQ(CortaSVDe(k1, k2), completa(k1, k2)) << k1 << ", " << k2;
  }
}

}  // namespace
