// Every path of the laboratory's count, forced in turn for a table of pairs, against
// the exact throw: pairs of states next to every line the needle's end can reach and
// at the edges of the path's margin, counts over stretches from places far into the
// sequence, stretches that hold throws inside the margin, and the seed's needle.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "azar.h"
#include "laboratorio.h"
#include "laboratorio_escalar.h"
#include "laboratorio_rapido.h"

namespace {

struct Par {
  const char* Nombre;
  Real6 L, D;
};

Real6 R6(Extended x) {
  return GuardaReal6(x);
}

// Short as a classroom's matches, equal, long, very long, a spacing far wider than
// the needle, decimals that no Real6 holds exactly, a needle ten thousand spacings
// long (beyond the single-precision paths) and the longest over the narrowest
// floor (beyond every path).
const std::vector<Par>& Pares() {
  static const std::vector<Par> pares = {
      {"31_40", R6(31), R6(40)},
      {"1_1", UnoReal6, UnoReal6},
      {"3_2", R6(3), R6(2)},
      {"7_1", R6(7), R6(1)},
      {"2c5_3", R6(2.5), R6(3)},
      {"1_1000000", R6(1), R6(1000000)},
      {"0c31_0c4", R6(Extended(31) / Extended(100)), R6(Extended(4) / Extended(10))},
      {"1c7_0c3", R6(Extended(17) / Extended(10)), R6(Extended(3) / Extended(10))},
      {"1000_0c1", R6(1000), R6(Extended(1) / Extended(10))},
      {"1000000_0c001", R6(1000000), R6(Extended(1) / Extended(1000))},
  };
  return pares;
}

using Caso = std::tuple<const CaminoLaboratorio*, Par>;

class CadaCaminoYPar : public testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    if (!Camino().Disponible()) GTEST_SKIP() << Camino().Nombre << " not on this processor";
    Aguja = PreparaAguja(Camino(), ElPar().L, ElPar().D);
  }
  const CaminoLaboratorio& Camino() const { return *std::get<0>(GetParam()); }
  const Par& ElPar() const { return std::get<1>(GetParam()); }
  double Razon() const { return DobleDeReal6(ElPar().L) / DobleDeReal6(ElPar().D); }
  std::string Donde() const { return std::string(Camino().Nombre) + " " + ElPar().Nombre; }

  // The path's lines for the given pairs of states, each against the exact throw's.
  void ComparaPares(const std::vector<uint32_t>& k1, const std::vector<uint32_t>& k2) const {
    std::vector<int64_t> lineas(k1.size());
    Camino().Lineas(k1.data(), k2.data(), lineas.data(), k1.size(), Aguja);
    for (size_t i = 0; i < k1.size(); ++i)
      ASSERT_EQ(lineas[i], LineasExactasDe(k1[i], k2[i], ElPar().L, ElPar().D))
          << Donde() << ": k1 " << k1[i] << ", k2 " << k2[i];
  }

  AgujaRapida Aguja;
};

// For each angle state of a stride, the position states around every place where
// the second end meets a line it can reach (y + dy = kD), and around the edges of
// the path's margin on both sides of each.
TEST_P(CadaCaminoYPar, JuntoACadaLinea) {
  const double D = DobleDeReal6(ElPar().D);
  const int64_t m = std::llround(std::fmin(Aguja.Margen, 0.25) * 0x1p32);
  const int64_t desplazamientos[] = {-2, -1, 0, 1, 2, -m - 1, -m, -m + 1, m - 1, m, m + 1};
  // Fewer angles for a needle that reaches many lines.
  const int64_t alcanzables = 2 + static_cast<int64_t>(std::ceil(Razon())) * 2;
  const uint64_t paso = alcanzables > 64 ? 16777259 : 1048583;
  std::vector<uint32_t> k1, k2;
  for (uint64_t a = 3; a < (uint64_t{1} << 32); a += paso) {
    const auto angulo = static_cast<uint32_t>(a);
    const double dy = DobleDeReal6(TiraLaboratorioDeEstados(0, angulo, ElPar().L, ElPar().D).Dy);
    const double r = dy / D;
    // The lines within reach, at most a few hundred of them.
    const int64_t desde = static_cast<int64_t>(std::floor(r)) - 1;
    const int64_t hasta = static_cast<int64_t>(std::ceil(r)) + 2;
    const int64_t salto = std::max<int64_t>(1, (hasta - desde) / 256);
    for (int64_t linea = desde; linea <= hasta; linea += salto) {
      // The first position state from which the end lies beyond the line.
      const double limite = std::ceil((static_cast<double>(linea) - r) * 0x1p32);
      if (limite < -m - 2 || limite > 0x1p32 + m + 2) continue;
      for (int64_t d : desplazamientos) {
        const int64_t k = static_cast<int64_t>(limite) + d;
        if (k < 0 || k > 0xFFFFFFFF) continue;
        k1.push_back(static_cast<uint32_t>(k));
        k2.push_back(angulo);
      }
    }
  }
  ComparaPares(k1, k2);
}

// The states next to each quarter turn and to the ends of the position's range.
TEST_P(CadaCaminoYPar, ParesLimite) {
  std::vector<uint32_t> k1, k2;
  for (uint32_t d = 0; d < 24; ++d)
    for (uint32_t cuarto : {0u, 1u << 30, 1u << 31, 3u << 30})
      for (uint32_t posicion : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        for (uint32_t angulo : {cuarto + d, cuarto - d}) {
          k1.push_back(posicion + d);
          k2.push_back(angulo);
          k1.push_back(posicion - d);
          k2.push_back(angulo);
        }
  ComparaPares(k1, k2);
}

// Counts over stretches of uneven lengths from places far into the sequence, one
// beyond a whole cycle, against one exact throw after another.
TEST_P(CadaCaminoYPar, CuentaDesdeTiradasSaltadas) {
  for (int64_t k :
       {int64_t{0}, int64_t{123456789}, int64_t{2147483647} - 3000, (int64_t{1} << 40) + 12345}) {
    const uint32_t inicio = SemillaTrasTiradas(k);
    uint32_t a = inicio, b = inicio;
    int64_t dudosas = 0;
    for (int32_t n : {1, 7, 31, 32, 33, 100, 1000, 2777}) {
      const RecuentoLaboratorio esperado = CuentaLaboratorioExacta(a, n, ElPar().L, ElPar().D);
      const CuentaRapida c = Camino().Cuenta(b, n, Aguja, dudosas);
      EXPECT_EQ(c.Cortes, esperado.Cortes) << Donde() << " from " << k << ", " << n;
      EXPECT_EQ(c.Lineas, esperado.Lineas) << Donde() << " from " << k << ", " << n;
      ASSERT_EQ(a, b) << Donde();
    }
  }
}

// Stretches that hold throws inside the path's margin, found by the path's own
// count of them, each against the exact throws. The margin is widened to 2^-12 at
// least, which keeps every count exact, so that such throws come often enough
// (with the double paths' own, one throw in some 2^32).
TEST_P(CadaCaminoYPar, TramosConTiradasDudosas) {
  constexpr int32_t Tramo = 1024;
  AgujaRapida ancha = Aguja;
  ancha.Margen = std::fmax(Aguja.Margen, 0x1p-12);
  ancha.MargenSimple = std::fmax(Aguja.MargenSimple, 0x1p-12f);
  int64_t halladas = 0, tramos = 0;
  uint32_t s = SemillaTrasTiradas(987654321);
  for (int32_t k = 0; k < 4096 && tramos < 6; ++k) {
    const uint32_t inicio = s;
    int64_t dudosas = 0;
    const CuentaRapida c = Camino().Cuenta(s, Tramo, ancha, dudosas);
    if (dudosas == 0) continue;
    ++tramos;
    uint32_t t = inicio;
    const RecuentoLaboratorio esperado = CuentaLaboratorioExacta(t, Tramo, ElPar().L, ElPar().D);
    EXPECT_EQ(c.Cortes, esperado.Cortes) << Donde() << " from throw " << k * Tramo;
    EXPECT_EQ(c.Lineas, esperado.Lineas) << Donde() << " from throw " << k * Tramo;
    halladas += dudosas;
  }
  EXPECT_GT(halladas, 0) << Donde() << ": no throw inside the margin";
}

// The reach's error against the exact throw's held dy, on a stride of angle states
// (bench/verdict_sweep does them all): within the budget, of which it is a part.
TEST_P(CadaCaminoYPar, AlcanceDentroDelPresupuesto) {
  std::vector<uint32_t> k2;
  for (uint64_t a = 12345; a < (uint64_t{1} << 32); a += 4194319)
    k2.push_back(static_cast<uint32_t>(a));
  std::vector<double> alcance(k2.size());
  Camino().Alcances(k2.data(), alcance.data(), k2.size(), Aguja);
  const double D = DobleDeReal6(ElPar().D);
  const double presupuesto = PresupuestoLaboratorio(Camino(), ElPar().L, ElPar().D);
  EXPECT_LE(presupuesto, Aguja.Margen);
  for (size_t i = 0; i < k2.size(); ++i) {
    const Real6 dy = TiraLaboratorioDeEstados(0, k2[i], ElPar().L, ElPar().D).Dy;
    ASSERT_LT(std::fabs(alcance[i] - DobleDeReal6(dy) / D), presupuesto)
        << Donde() << ": k2 " << k2[i];
  }
}

// The WebAssembly path claims the portable path's margin, which rests on that
// path's reach: it must give that reach bit for bit, at every lane and in a last
// group cut short, and the same lines wherever it does not fall back.
TEST_P(CadaCaminoYPar, ConLaUnidadDobleLoDelEscalar) {
  if (Camino().Unidad != laboratorio_detalle::UnidadDoble) GTEST_SKIP() << "single precision";
  std::vector<uint32_t> k1, k2;
  for (uint64_t a = 777; a < (uint64_t{1} << 32); a += 16777619) {
    k2.push_back(static_cast<uint32_t>(a));
    k1.push_back(static_cast<uint32_t>(a * 2654435761u));
  }
  k2.push_back(0x40000000u);
  k1.push_back(0x80000000u);
  if (k2.size() % 2 == 0) {
    k2.push_back(0xC0000001u);
    k1.push_back(5);
  }
  std::vector<double> alcance(k2.size());
  Camino().Alcances(k2.data(), alcance.data(), k2.size(), Aguja);
  for (size_t i = 0; i < k2.size(); ++i) {
    // Through memory: an x87 unit may hold the expression here in its own wider
    // registers, where the path stored it as a double.
    const volatile double esperado = laboratorio_detalle::AlcanceLaboratorio(k2[i], Aguja);
    ASSERT_EQ(alcance[i], esperado) << Donde() << ": k2 " << k2[i];
    const laboratorio_detalle::LineasRapidas v =
        Aguja.Larga ? laboratorio_detalle::LineasLargaDe(k1[i], k2[i], Aguja)
                    : laboratorio_detalle::LineasCortaDe(k1[i], k2[i], Aguja);
    int64_t lineas;
    Camino().Lineas(&k1[i], &k2[i], &lineas, 1, Aguja);
    if (!v.Dudosa) {
      ASSERT_EQ(lineas, v.Lineas) << Donde() << ": " << k1[i] << ", " << k2[i];
    }
  }
}

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  for (const CaminoLaboratorio* c : CaminosLaboratorio())
    for (const Par& p : Pares()) casos.emplace_back(c, p);
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Laboratorio, CadaCaminoYPar, testing::ValuesIn(Casos()),
                         [](const testing::TestParamInfo<Caso>& i) {
                           return std::string(std::get<0>(i.param)->Nombre) + "_" +
                                  std::get<1>(i.param).Nombre;
                         });

class CadaCaminoDelLaboratorio : public testing::TestWithParam<const CaminoLaboratorio*> {};

// With L = D = 1 every path gives the seed's crossings after n throws from
// start-up, counted in stretches of uneven lengths.
TEST_P(CadaCaminoDelLaboratorio, LaAgujaDeLaSemilla) {
  const CaminoLaboratorio& camino = *GetParam();
  if (!camino.Disponible()) GTEST_SKIP() << camino.Nombre << " not on this processor";
  const AgujaRapida aguja = PreparaAguja(camino, UnoReal6, UnoReal6);
  const struct {
    int32_t Tiradas, Cortes;
  } hitos[] = {{10, 7},     {20, 15},      {50, 33},        {100, 67},
               {1000, 651}, {10000, 6266}, {100000, 63727}, {1000000, 636823}};
  uint32_t s = 0;
  int32_t n = 0, tramo = 1;
  CuentaRapida total;
  int64_t dudosas = 0;
  for (const auto& h : hitos) {
    while (n < h.Tiradas) {
      const int32_t t = std::min(tramo, h.Tiradas - n);
      const CuentaRapida c = camino.Cuenta(s, t, aguja, dudosas);
      total.Cortes += c.Cortes;
      total.Lineas += c.Lineas;
      n += t;
      tramo = tramo * 3 + 1;
    }
    EXPECT_EQ(total.Cortes, h.Cortes) << camino.Nombre << " after " << h.Tiradas;
    EXPECT_EQ(total.Lineas, h.Cortes) << camino.Nombre << " after " << h.Tiradas;
    EXPECT_EQ(s, SemillaTrasTiradas(h.Tiradas));
  }
}

INSTANTIATE_TEST_SUITE_P(Laboratorio, CadaCaminoDelLaboratorio,
                         testing::ValuesIn(CaminosLaboratorio()),
                         [](const testing::TestParamInfo<const CaminoLaboratorio*>& i) {
                           return std::string(i.param->Nombre);
                         });

// The widest path the processor has, or the widest in double.
const CaminoLaboratorio* ElMasAncho(bool SoloDoble = false) {
  const CaminoLaboratorio* mejor = nullptr;
  for (const CaminoLaboratorio* c : CaminosLaboratorio())
    if (c->Disponible() && (!SoloDoble || c->Unidad == laboratorio_detalle::UnidadDoble)) mejor = c;
  return mejor;
}

// The widest path for the classroom's needles; double precision, then the exact
// throw, as the needle grows against the spacing; the portable path alone when
// the vectors are refused.
TEST(CaminoLaboratorioPara, SegunElPar) {
  const CaminoLaboratorio* escalar = CaminosLaboratorio()[0];
  EXPECT_STREQ(escalar->Nombre, "escalar");
  for (const Par& p : {Pares()[0], Pares()[1], Pares()[2], Pares()[3], Pares()[5]}) {
    EXPECT_EQ(CaminoLaboratorioPara(p.L, p.D, nullptr), ElMasAncho()) << p.Nombre;
    EXPECT_EQ(CaminoLaboratorioPara(p.L, p.D, "0"), ElMasAncho()) << p.Nombre;
    EXPECT_EQ(CaminoLaboratorioPara(p.L, p.D, "1"), escalar) << p.Nombre;
  }
  const Par& diezMil = Pares()[8];
  EXPECT_EQ(CaminoLaboratorioPara(diezMil.L, diezMil.D, nullptr), ElMasAncho(true));
  EXPECT_EQ(CaminoLaboratorioPara(diezMil.L, diezMil.D, "1"), escalar);
  const Par& milMillones = Pares()[9];
  EXPECT_EQ(CaminoLaboratorioPara(milMillones.L, milMillones.D, nullptr), nullptr);
  EXPECT_EQ(CaminoLaboratorioPara(milMillones.L, milMillones.D, "1"), nullptr);
}

// What the laboratory's page keeps of each throw, on the path chosen for each pair
// (none for the longest needle): the exact throw's lines, and a reach within far
// less than a pixel of its held dy / D.
TEST(LineasLaboratorio, LasDelTiroExacto) {
  for (const Par& p : Pares()) {
    std::vector<uint32_t> k1, k2;
    uint32_t s = SemillaTrasTiradas(123456789);
    for (int i = 0; i < 3001; ++i) {
      k1.push_back(s = SiguienteSemilla(s));
      k2.push_back(s = SiguienteSemilla(s));
    }
    std::vector<int64_t> lineas(k1.size());
    std::vector<double> alcance(k1.size());
    LineasLaboratorio(k1.data(), k2.data(), lineas.data(), alcance.data(), k1.size(), p.L, p.D);
    const double D = DobleDeReal6(p.D), R = DobleDeReal6(p.L) / D;
    for (size_t i = 0; i < k1.size(); ++i) {
      const TiradaLaboratorio t = TiraLaboratorioDeEstados(k1[i], k2[i], p.L, p.D);
      ASSERT_EQ(lineas[i], t.Lineas) << p.Nombre << ": throw " << i;
      ASSERT_LT(std::fabs(alcance[i] - DobleDeReal6(t.Dy) / D), 1e-6 * std::fmax(1, R))
          << p.Nombre << ": throw " << i;
    }
  }
}

// The margin grows with L/D, and a needle no longer than the spacing keeps the
// margins within a factor two: 2^-21 in single precision, 2^-33 in double.
TEST(PresupuestoLaboratorio, CreceConLaRazon) {
  for (const CaminoLaboratorio* c : CaminosLaboratorio()) {
    double antes = 0;
    for (double l : {0.001, 0.5, 1.0, 1.5, 7.0, 100.0, 1e4, 1e6}) {
      const double p = PresupuestoLaboratorio(*c, R6(l), UnoReal6);
      EXPECT_GT(p, antes) << c->Nombre << " " << l;
      antes = p;
    }
    const double margen = PreparaAguja(*c, UnoReal6, UnoReal6).Margen;
    EXPECT_EQ(margen, c->Unidad > 0x1p-30 ? 0x1p-21 : 0x1p-33) << c->Nombre;
  }
}

}  // namespace
