// Short experiments counted from their verdicts' bits, many in one pass of the
// vector path, against the general count (a run cut at every experiment's end):
// experiments that cut across the paths' rounds, the workers' blocks and the
// stretches of bits, from start-up and from far into the sequence, and the table
// of counts that stands in for them when no row is written.
#include <gtest/gtest.h>

#include <vector>

#include "bloques.h"
#include "recorrido.h"

namespace {

// The general count: one run over all the experiments, with a count at each end.
std::vector<int32_t> PorLaCorrida(int32_t Tiradas, int64_t Primero, int32_t Cuantos, int Hilos) {
  std::vector<int32_t> hitos(Cuantos);
  for (int32_t k = 0; k < Cuantos; ++k) hitos[k] = (k + 1) * Tiradas;
  const ResultadoLote r = RecorreDesde(Primero * Tiradas, Cuantos * Tiradas, Hilos, hitos);
  std::vector<int32_t> cortes(Cuantos);
  for (int32_t k = 0; k < Cuantos; ++k)
    cortes[k] = r.Curva[k].Cortes - (k > 0 ? r.Curva[k - 1].Cortes : 0);
  return cortes;
}

struct Forma {
  int32_t Tiradas;  // of each experiment
  int32_t Cuantos;  // experiments
};

// Around the rounds of 32 throws, the words of bits, the stretch of bits that a
// worker holds (2^16 throws), the end of the bits' reach (2^14) and beyond it.
constexpr Forma Formas[] = {{1, 300007}, {2, 70001},  {3, 50003},  {5, 13109},  {10, 30011},
                            {31, 4099},  {32, 4097},  {33, 4093},  {100, 2003}, {1000, 263},
                            {16383, 17}, {16384, 16}, {16385, 15}, {65536, 5},  {65537, 5}};

TEST(Cortos, CadaExperimentoComoEnLaCorrida) {
  for (const Forma& f : Formas)
    for (int64_t primero : {int64_t{0}, int64_t{12345}})
      for (int hilos : {1, 3, 16}) {
        SCOPED_TRACE(testing::Message() << f.Tiradas << " x " << f.Cuantos << " after " << primero
                                        << " experiments, " << hilos << " workers");
        EXPECT_EQ(CortesDeExperimentos(f.Tiradas, primero, f.Cuantos, hilos),
                  PorLaCorrida(f.Tiradas, primero, f.Cuantos, hilos));
      }
}

// The table without the rows is the table of the rows, for every shape and
// beyond the longest experiments it holds counts for.
TEST(Cortos, LaTablaSinLasFilas) {
  for (const Forma& f : Formas)
    for (int hilos : {1, 5, 16}) {
      SCOPED_TRACE(testing::Message()
                   << f.Tiradas << " x " << f.Cuantos << ", " << hilos << " workers");
      FrecuenciaCortes filas;
      RecorreBloques(f.Tiradas, f.Cuantos, hilos,
                     [&](int64_t, const std::vector<int32_t>& c) { AnotaCortes(filas, c); });
      EXPECT_EQ(FrecuenciaDeBloques(f.Tiradas, f.Cuantos, hilos), filas);
    }
  // More experiments than a stretch of rows holds, in one count.
  const int32_t muchos = (1 << 20) * 3 + 5;
  const FrecuenciaCortes tabla = FrecuenciaDeBloques(1, muchos, 7);
  ASSERT_EQ(tabla.size(), 2u);
  EXPECT_EQ(tabla.at(0) + tabla.at(1), muchos);
  EXPECT_EQ(tabla.at(1), RecorreLote(muchos, 7, {}).Final.Cortes);
}

}  // namespace
