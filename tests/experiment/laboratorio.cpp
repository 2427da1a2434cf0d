// The laboratory's throw: the seed's throw with any needle over any floor, the lines
// it crosses, its counts, and throws from anywhere in the sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figuras.h"
#include "laboratorio.h"
#include "util.h"
#include "veredicto_escalar.h"

namespace {

// The extended values next to x (normal, not at the edge of its binade).
Extended Siguiente(Extended x) {
  BitsExtended f = BitsDe(x);
  ++f.Significando;
  return DeBits(f);
}
Extended Anterior(Extended x) {
  BitsExtended f = BitsDe(x);
  --f.Significando;
  return DeBits(f);
}

Real6 R6(Extended x) {
  return GuardaReal6(x);
}

struct Par {
  const char* Nombre;
  Real6 L, D;
};

// Short as a classroom's matches, equal, long, very long, a spacing far wider than
// the needle, and decimals that no Real6 holds exactly.
const std::vector<Par>& Pares() {
  static const std::vector<Par> pares = {
      {"31/40", R6(31), R6(40)},
      {"1/1", UnoReal6, UnoReal6},
      {"3/2", R6(3), R6(2)},
      {"7/1", R6(7), R6(1)},
      {"1/1000000", R6(1), R6(1000000)},
      {"0,31/0,4", R6(Extended(31) / Extended(100)), R6(Extended(4) / Extended(10))},
      {"2,5/0,75", R6(2.5), R6(0.75)},
      {"1,7/0,3", R6(Extended(17) / Extended(10)), R6(Extended(3) / Extended(10))},
  };
  return pares;
}

// The lines crossed, found line by line: k*D is exact for a small k, as D has 40 bits.
int64_t LineasUnaAUna(Extended S, Real6 D) {
  int64_t n = 0;
  for (int k = -20; k <= 20; ++k) {
    const Extended linea = Extended(k) * LeeReal6(D);
    if (k >= 1 && S > linea) ++n;
    if (k <= 0 && S < linea) ++n;
  }
  return n;
}

TEST(LineasCruzadas, EnLasLineasYJuntoAEllas) {
  const Real6 decimo = R6(Extended(1) / Extended(10));
  const Extended d = LeeReal6(decimo);
  const Extended milesima = LeeReal6(R6(Extended(1) / Extended(1000)));
  struct Fila {
    Extended S;
    Real6 D;
    int64_t Lineas;
  };
  const Fila filas[] = {
      // The seed's floor: an end on a line crosses nothing; just past it, one line.
      {0.0, UnoReal6, 0},
      {1.0, UnoReal6, 0},
      {Siguiente(1.0), UnoReal6, 1},
      {-1.0, UnoReal6, 1},
      {2.0, UnoReal6, 1},
      {Siguiente(2.0), UnoReal6, 2},
      {-2.0, UnoReal6, 2},
      {Siguiente(-2.0), UnoReal6, 3},  // a larger magnitude: beyond -2
      {Extended(-2.0) + Extended(0x1p-60), UnoReal6, 2},
      // A spacing that is no power of two: 3D, 7D and 123456D are exact in extended.
      {Extended(3) * d, decimo, 2},
      {Siguiente(Extended(3) * d), decimo, 3},
      {Anterior(Extended(3) * d), decimo, 2},
      {Extended(-7) * d, decimo, 7},
      {Siguiente(Extended(-7) * d), decimo, 8},
      {Anterior(Extended(-7) * d), decimo, 7},
      {Extended(123456) * milesima, R6(Extended(1) / Extended(1000)), 123455},
      {Siguiente(Extended(123456) * milesima), R6(Extended(1) / Extended(1000)), 123456},
      {Extended(-123456) * milesima, R6(Extended(1) / Extended(1000)), 123456},
      {Siguiente(Extended(-123456) * milesima), R6(Extended(1) / Extended(1000)), 123457},
      // The longest needle over the narrowest floor: a thousand million lines.
      {Extended(1000000000) * milesima, R6(Extended(1) / Extended(1000)), 999999999},
      {Siguiente(Extended(1000000000) * milesima), R6(Extended(1) / Extended(1000)), 1000000000},
      // A tiny end beside a huge spacing.
      {Extended(1e-30), R6(1000000), 0},
      {Extended(-1e-30), R6(1000000), 1},
  };
  for (const Fila& f : filas)
    EXPECT_EQ(LineasCruzadas(f.S, f.D), f.Lineas) << Exacto(f.S) << " sobre " << HexReal6(f.D);
}

TEST(TiradaLaboratorio, ConLaAgujaDeLaSemillaEsLaTiradaDeLaSemilla) {
  // Throw by throw against the seed's batch page: the same verdict, the same states,
  // one line at most; and the seed's crossings after n throws.
  uint32_t lab = 0;
  Semilla = 0;
  int64_t cortes = 0, n = 0;
  for (const CortesTras& h : CortesDesdeElInicio) {
    if (h.Tiradas > 100000) break;
    for (; n < h.Tiradas; ++n) {
      const uint32_t antes = lab;
      const TiradaLaboratorio t = TiraLaboratorio(lab, UnoReal6, UnoReal6);
      ASSERT_EQ(t.Corta, CortaSV()) << n;
      ASSERT_EQ(lab, Semilla);
      ASSERT_EQ(t.Lineas, t.Corta ? 1 : 0);
      const Tirada seed = TiraDe(AzarDe(SiguienteSemilla(antes)), AzarDe(lab), UnoReal6, UnoReal6);
      ASSERT_EQ(t.Y, seed.Y);
      ASSERT_EQ(t.Dy, seed.Dy);
      cortes += t.Corta;
    }
    EXPECT_EQ(cortes, h.Cortes) << h.Tiradas;
  }
  // The routed count and the exact one, from start-up.
  for (const CortesTras& h : CortesDesdeElInicio) {
    uint32_t a = 0, b = 0;
    const RecuentoLaboratorio r = CuentaLaboratorio(a, h.Tiradas, UnoReal6, UnoReal6);
    EXPECT_EQ(r, (RecuentoLaboratorio{h.Tiradas, h.Cortes, h.Cortes})) << h.Tiradas;
    EXPECT_EQ(a, SemillaTrasTiradas(h.Tiradas));
    if (h.Tiradas <= 100000) {
      EXPECT_EQ(CuentaLaboratorioExacta(b, h.Tiradas, UnoReal6, UnoReal6), r);
      EXPECT_EQ(b, a);
    }
  }
}

TEST(TiradaLaboratorio, LaSemillaGlobalComoLasPaginas) {
  Semilla = 0;
  const TiradaLaboratorio t = CortaLaboratorio(R6(31), R6(40));
  EXPECT_EQ(Semilla, 0x08088406u);
  // The seed's first throw with 31/40: y = 40 / 2^32, dy = 31 sin(theta).
  EXPECT_EQ(LeeReal6(t.Y), Extended(40) * 0x1p-32);
  EXPECT_EQ(t.Deg, TiraDe(AzarDe(1), AzarDe(0x08088406), UnoReal6, UnoReal6).Deg);
  EXPECT_FALSE(t.Corta);
  EXPECT_EQ(t.Lineas, 0);
}

// Every pair from several places of the sequence: throw by throw against the seed's
// arithmetic with the pair and the lines found one by one, then the counts.
TEST(TiradaLaboratorio, TablaDePares) {
  const int64_t desde[] = {0, 123456789, (int64_t{1} << 31) - 5, TopeDesde - 1000};
  constexpr int64_t Tiradas = 4000;
  for (const Par& p : Pares()) {
    for (const int64_t k : desde) {
      uint32_t s = SemillaTrasTiradas(k);
      const uint32_t inicio = s;
      RecuentoLaboratorio esperado;
      for (int64_t i = 0; i < Tiradas; ++i) {
        const uint32_t k1 = SiguienteSemilla(s), k2 = SiguienteSemilla(k1);
        const TiradaLaboratorio t = TiraLaboratorio(s, p.L, p.D);
        ASSERT_EQ(s, k2);
        const Tirada seed = TiraDe(AzarDe(k1), AzarDe(k2), p.L, p.D);
        ASSERT_EQ(t.Y, seed.Y);
        ASSERT_EQ(t.Deg, seed.Deg);
        ASSERT_EQ(t.Theta, seed.Theta);
        ASSERT_EQ(t.Dy, seed.Dy);
        ASSERT_EQ(t.S, seed.S);
        ASSERT_EQ(t.Corta, seed.Corta);
        ASSERT_EQ(t.Lineas, LineasUnaAUna(t.S, p.D)) << p.Nombre << " " << k << " " << i;
        ASSERT_EQ(t.Corta, t.Lineas > 0);
        esperado += {1, t.Corta, t.Lineas};
      }
      uint32_t a = inicio, b = inicio;
      EXPECT_EQ(CuentaLaboratorioExacta(a, Tiradas, p.L, p.D), esperado) << p.Nombre << " " << k;
      EXPECT_EQ(CuentaLaboratorio(b, Tiradas, p.L, p.D), esperado) << p.Nombre << " " << k;
      EXPECT_EQ(a, s);
      EXPECT_EQ(b, s);
    }
  }
}

TEST(TiradaLaboratorio, CadaLineaCuentaParaLaAgujaLarga) {
  // A needle of 7 over a floor ruled every 1 crosses up to 7 lines, and at most one
  // for a needle no longer than the spacing.
  for (const Par& p : Pares()) {
    const bool larga = LeeReal6(p.L) > LeeReal6(p.D);
    uint32_t s = SemillaTrasTiradas(77);
    int64_t maximo = 0;
    for (int i = 0; i < 20000; ++i) maximo = std::max(maximo, TiraLaboratorio(s, p.L, p.D).Lineas);
    if (!larga) {
      EXPECT_LE(maximo, 1) << p.Nombre;
    }
    if (std::string(p.Nombre) == "7/1") {
      EXPECT_EQ(maximo, 7);
    }
    if (std::string(p.Nombre) == "3/2") {
      EXPECT_EQ(maximo, 2);
    }
  }
}

TEST(SaltoAdelante, CualquierTramoEsElDeUnaTiradaLarga) {
  // Throws K+1..K+N from the state after K equal the same stretch of one long run.
  for (const Par& p : Pares()) {
    uint32_t larga = 0;
    const RecuentoLaboratorio antes = CuentaLaboratorioExacta(larga, 1234, p.L, p.D);
    const RecuentoLaboratorio tramo = CuentaLaboratorioExacta(larga, 777, p.L, p.D);
    uint32_t s = SemillaTrasTiradas(1234);
    EXPECT_EQ(CuentaLaboratorio(s, 777, p.L, p.D), tramo) << p.Nombre;
    EXPECT_EQ(s, larga);
    EXPECT_EQ(antes.Tiradas + tramo.Tiradas, 2011);
  }
  // The state after K throws, stepped and jumped; past 2^31 throws the sequence
  // starts again.
  uint32_t s = 0;
  for (int64_t k = 0; k < 1000; ++k) {
    ASSERT_EQ(SemillaTrasTiradas(k), s) << k;
    s = SiguienteSemilla(SiguienteSemilla(s));
  }
  EXPECT_EQ(SemillaTrasTiradas(int64_t{1} << 31), 0u);
  EXPECT_EQ(SemillaTrasTiradas(TopeDesde - 1), SemillaTrasTiradas((int64_t{1} << 31) - 1));
  EXPECT_EQ(SemillaTrasTiradas(TopeDesde - 1 - 123), SemillaTrasTiradas((int64_t{1} << 31) - 124));
}

}  // namespace
