// Every path of the fast verdict, forced in turn, against the full throw: pairs
// next to every line crossing over a stride of angle states, the boundary pairs of
// the throw's own tests, and the crossings of the generator's sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "azar.h"
#include "tirada.h"
#include "veredicto.h"
#include "veredicto_escalar.h"

// Test names show the path by its name.
inline void PrintTo(const CaminoVeredicto* c, std::ostream* os) {
  *os << c->Nombre;
}

namespace {

bool Completa(uint32_t k1, uint32_t k2) {
  return TiraDe(AzarDe(k1), AzarDe(k2), LongitudSV, SeparacionSV).Corta;
}

class CadaCamino : public testing::TestWithParam<const CaminoVeredicto*> {
 protected:
  void SetUp() override {
    if (!GetParam()->Disponible()) GTEST_SKIP() << GetParam()->Nombre << " not on this processor";
  }
  const CaminoVeredicto& Camino() const { return *GetParam(); }

  // The path's verdicts for the given pairs, each against the full throw.
  void ComparaPares(const std::vector<uint32_t>& k1, const std::vector<uint32_t>& k2) const {
    std::vector<char> corta(k1.size());
    Camino().Veredictos(k1.data(), k2.data(), reinterpret_cast<bool*>(corta.data()), k1.size());
    for (size_t i = 0; i < k1.size(); ++i)
      ASSERT_EQ(static_cast<bool>(corta[i]), Completa(k1[i], k2[i]))
          << Camino().Nombre << ": k1 " << k1[i] << ", k2 " << k2[i];
  }
};

// For each angle state of a stride, the position states around the two places
// where the second end meets a line (y + dy = 1 and y + dy = 0), and around the
// edges of the path's margin on both sides of each.
TEST_P(CadaCamino, JuntoACadaCruceDeLinea) {
  const int64_t m = std::llround(Camino().Margen * 0x1p32);
  const int64_t desplazamientos[] = {-3, -2, -1, 0, 1, 2, -m - 1, -m, -m + 1, m - 1, m, m + 1};
  std::vector<uint32_t> k1, k2;
  for (uint64_t a = 0; a < (uint64_t{1} << 32); a += 65521) {
    const auto angulo = static_cast<uint32_t>(a);
    const double dy = AlcanceRetenido(angulo);
    // The first position state from which the end lies beyond the line.
    const double limites[] = {std::ceil((1.0 - dy) * 0x1p32), std::ceil(-dy * 0x1p32)};
    for (double limite : limites)
      for (int64_t d : desplazamientos) {
        const int64_t k = static_cast<int64_t>(limite) + d;
        if (k < 0 || k > 0xFFFFFFFF) continue;
        k1.push_back(static_cast<uint32_t>(k));
        k2.push_back(angulo);
      }
  }
  ComparaPares(k1, k2);
}

// The boundary pairs of the throw's own tests, and the states next to each
// quarter turn and to the ends of the position's range.
TEST_P(CadaCamino, ParesLimite) {
  std::vector<uint32_t> k1, k2;
  for (uint32_t d = 0; d < 64; ++d)
    for (uint32_t cuarto : {0u, 1u << 30, 1u << 31, 3u << 30})
      for (uint32_t posicion : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        for (uint32_t angulo : {cuarto + d, cuarto - d}) {
          k1.push_back(posicion + d);
          k2.push_back(angulo);
          k1.push_back(posicion - d);
          k2.push_back(angulo);
        }
      }
  ComparaPares(k1, k2);
  // The table of CortaSVDe's test, with its verdicts.
  const struct {
    uint32_t K1, K2;
    bool Corta;
  } casos[] = {{0, 0, false},          {1, 0, false},
               {0, 1u << 30, false},   {1, 1u << 30, true},
               {0, 1u << 31, false},   {0, 3u << 30, true},
               {0xFFFFFFFF, 0, false}, {0xFFFFFFFF, 1, true},
               {0, 0xFFFFFFFF, true},  {0x80000000, 0x40000000, true}};
  for (const auto& c : casos) {
    bool corta;
    Camino().Veredictos(&c.K1, &c.K2, &corta, 1);
    EXPECT_EQ(corta, c.Corta) << Camino().Nombre << ": " << c.K1 << ", " << c.K2;
  }
}

// The crossings after n throws from start-up, counted in stretches of uneven
// lengths so that every path's ends of a stretch are crossed.
TEST_P(CadaCamino, CortesTrasNTiradas) {
  const struct {
    int32_t Tiradas, Cortes;
  } hitos[] = {{10, 7},     {20, 15},      {50, 33},        {100, 67},
               {1000, 651}, {10000, 6266}, {100000, 63727}, {1000000, 636823}};
  uint32_t s = 0;
  int32_t n = 0, cortes = 0, tramo = 1;
  int64_t dudosas = 0;
  for (const auto& h : hitos) {
    while (n < h.Tiradas) {
      const int32_t t = std::min(tramo, h.Tiradas - n);
      cortes += Camino().Cuenta(s, t, dudosas);
      n += t;
      tramo = tramo * 3 + 1;
    }
    EXPECT_EQ(cortes, h.Cortes) << Camino().Nombre << " after " << h.Tiradas;
    EXPECT_EQ(s, SaltaSemilla(0, 2 * static_cast<uint64_t>(h.Tiradas)));
  }
  // Nothing to count leaves the state as it is.
  const uint32_t antes = s;
  EXPECT_EQ(Camino().Cuenta(s, 0, dudosas), 0);
  EXPECT_EQ(s, antes);
}

// Stretches of the sequence far from start-up, throw by throw against the full one.
TEST_P(CadaCamino, CuentaComoLaTiradaCompleta) {
  for (uint64_t tirada : {uint64_t{123456789}, uint64_t{1} << 30, uint64_t{2147483647} - 300000}) {
    const uint32_t inicio = SaltaSemilla(0, 2 * tirada);
    uint32_t s = inicio;
    int32_t esperado = 0;
    constexpr int32_t Tiradas = 300000;
    for (int32_t i = 0; i < Tiradas; ++i) {
      const uint32_t k1 = s = SiguienteSemilla(s), k2 = s = SiguienteSemilla(s);
      esperado += Completa(k1, k2);
    }
    uint32_t t = inicio;
    int64_t dudosas = 0;
    EXPECT_EQ(Camino().Cuenta(t, Tiradas, dudosas), esperado) << Camino().Nombre;
    EXPECT_EQ(t, s);
  }
}

// The verdicts one bit each, throw by throw against the full one: counts on both
// sides of a word and of a round of every path, where the last word's spare
// bits must stay clear, and stretches that hold throws inside the path's margin,
// found by the path's own count of them.
TEST_P(CadaCamino, MarcasComoLaTiradaCompleta) {
  auto compara = [&](uint32_t Inicio, int32_t Tiradas) {
    std::vector<uint32_t> bits(PalabrasDeMarcas(Tiradas) + 1, 0xDEADBEEFu);
    uint32_t s = Inicio;
    int64_t dudosas = 0;
    Camino().Marcas(s, Tiradas, bits.data(), dudosas);
    uint32_t t = Inicio;
    for (int32_t i = 0; i < Tiradas; ++i) {
      const uint32_t k1 = t = SiguienteSemilla(t), k2 = t = SiguienteSemilla(t);
      if ((bits[i / 32] >> (i % 32) & 1) != uint32_t{Completa(k1, k2)}) {
        ADD_FAILURE() << Camino().Nombre << ": throw " << i << " of " << Tiradas << " from "
                      << Inicio;
        break;
      }
    }
    if (Tiradas % 32) {
      EXPECT_EQ(bits[Tiradas / 32] >> (Tiradas % 32), 0u) << Tiradas;
    }
    EXPECT_EQ(bits[PalabrasDeMarcas(Tiradas)], 0xDEADBEEFu) << "written past the end";
    EXPECT_EQ(s, SaltaSemilla(Inicio, 2 * static_cast<uint64_t>(Tiradas)));
    return dudosas;
  };
  for (uint64_t tirada : {uint64_t{0}, uint64_t{123456789}, uint64_t{2147483647} - 5000})
    for (int32_t n : {0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 1000, 4099})
      compara(SaltaSemilla(0, 2 * tirada), n);

  // Stretches of 4096 throws with throws inside the margin, among the first 2^24.
  constexpr int32_t Tramo = 4096;
  int64_t halladas = 0;
  uint32_t s = 0;
  for (int32_t k = 0; k < (1 << 24) / Tramo && halladas < 4; ++k) {
    const uint32_t inicio = s;
    int64_t dudosas = 0;
    Camino().Cuenta(s, Tramo, dudosas);
    if (dudosas == 0) continue;
    EXPECT_EQ(compara(inicio, Tramo), dudosas);
    halladas += dudosas;
  }
  EXPECT_GT(halladas, 0) << "no stretch with a throw inside the margin";
}

// The reach stays within its margin less the rounding, on a stride of angle states
// (bench/verdict_sweep does them all).
TEST_P(CadaCamino, AlcanceDentroDelMargen) {
  std::vector<uint32_t> k2;
  for (uint64_t a = 12345; a < (uint64_t{1} << 32); a += 104729)
    k2.push_back(static_cast<uint32_t>(a));
  std::vector<double> alcance(k2.size());
  Camino().Alcances(k2.data(), alcance.data(), k2.size());
  for (size_t i = 0; i < k2.size(); ++i)
    ASSERT_LT(std::fabs(alcance[i] - AlcanceRetenido(k2[i])) + Camino().Redondeo, Camino().Margen)
        << Camino().Nombre << ": k2 " << k2[i];
}

// A path that keeps the scalar path's margin rests on its argument, which holds
// only for the scalar path's reach: it must compute that reach bit for bit, at
// every lane and in a last group cut short (an odd count).
TEST_P(CadaCamino, ConElMargenEscalarElAlcanceEscalar) {
  if (Camino().Margen != veredicto_detalle::MargenEscalar) GTEST_SKIP() << "a margin of its own";
  std::vector<uint32_t> k2;
  for (uint64_t a = 777; a < (uint64_t{1} << 32); a += 65519)
    k2.push_back(static_cast<uint32_t>(a));
  k2.push_back(0x40000000u);  // the quarter turns and their neighbours
  k2.push_back(0x3FFFFFFFu);
  k2.push_back(0xC0000001u);
  if (k2.size() % 2 == 0) k2.push_back(0x80000000u);
  std::vector<double> alcance(k2.size());
  Camino().Alcances(k2.data(), alcance.data(), k2.size());
  for (size_t i = 0; i < k2.size(); ++i)
    ASSERT_EQ(alcance[i], AlcanceEscalar(k2[i])) << Camino().Nombre << ": k2 " << k2[i];
}

INSTANTIATE_TEST_SUITE_P(Veredicto, CadaCamino, testing::ValuesIn(CaminosVeredicto()),
                         [](const testing::TestParamInfo<const CaminoVeredicto*>& i) {
                           return std::string(i.param->Nombre);
                         });

TEST(CaminoElegido, ElMasAnchoSalvoQueSePidaElEscalar) {
  const CaminoVeredicto* mejor = CaminosVeredicto()[0];
  for (const CaminoVeredicto* c : CaminosVeredicto())
    if (c->Disponible()) mejor = c;
  EXPECT_EQ(&CaminoPara(nullptr), mejor);
  EXPECT_EQ(&CaminoPara(""), mejor);
  EXPECT_EQ(&CaminoPara("0"), mejor);
  EXPECT_EQ(&CaminoPara("1"), CaminosVeredicto()[0]);
  EXPECT_STREQ(CaminosVeredicto()[0]->Nombre, "escalar");
}

// The reach the held dy is measured against, at the quarter turns.
TEST(AlcanceRetenido, EnLosCuartos) {
  EXPECT_EQ(AlcanceRetenido(0), 0.0);
  EXPECT_EQ(AlcanceRetenido(1u << 30), 1.0);
  EXPECT_EQ(AlcanceRetenido(3u << 30), -1.0);
  EXPECT_NEAR(AlcanceRetenido(1u << 31), 1.4887095e-12, 1e-19);
}

}  // namespace
