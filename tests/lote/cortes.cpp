// The batch page's figures after the first n throws from start-up, read off the
// program's own output.
#include <gtest/gtest.h>

#include "figuras.h"
#include "programa.h"
#include "recorrido.h"

namespace {

class CortesTrasNTiradas : public testing::TestWithParam<CortesTras> {};

TEST_P(CortesTrasNTiradas, SegunElPrograma) {
  const CortesTras c = GetParam();
  const Salida s = Ejecuta({QString::number(c.Tiradas)});
  ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  EXPECT_EQ(Linea(s.Estandar, 0), QStringLiteral("Número de Tiradas: %1").arg(c.Tiradas));
  EXPECT_EQ(Linea(s.Estandar, 1), QStringLiteral("Número de Cortes: %1").arg(c.Cortes));
  EXPECT_TRUE(s.Errores.isEmpty()) << "no progress when standard error is not a terminal";
}

INSTANTIATE_TEST_SUITE_P(Lote, CortesTrasNTiradas, testing::ValuesIn(CortesDesdeElInicio),
                         [](const testing::TestParamInfo<CortesTras>& c) {
                           return std::to_string(c.param.Tiradas);
                         });

TEST(TresLineas, MilTiradasExactamente) {
  const Salida s = Ejecuta({QStringLiteral("1000")});
  ASSERT_EQ(s.Codigo, 0);
  EXPECT_EQ(s.Estandar, QStringLiteral("Número de Tiradas: 1000\n"
                                       "Número de Cortes: 651\n"
                                       "Valor de PI actual:  3.07219662058196E+0000\n"));
}

// The batch page's first passes and runs: each estimate text is 23 characters
// after the caption's blank.
TEST(TresLineas, PrimerasPasadasDeLaPagina) {
  for (const FigurasTras& c : FigurasDesdeElInicio) {
    const Salida s = Ejecuta({QString::number(c.Tiradas)});
    ASSERT_EQ(s.Codigo, 0);
    EXPECT_EQ(Linea(s.Estandar, 1), QStringLiteral("Número de Cortes: %1").arg(c.Cortes))
        << c.Tiradas;
    EXPECT_EQ(Linea(s.Estandar, 2), QStringLiteral("Valor de PI actual: ") + c.Estimacion)
        << c.Tiradas;
  }
}

// After one throw, which misses, the page has written neither the crossing box
// nor the estimate box.
TEST(TresLineas, SinCortesLasCajasQuedanVacias) {
  const Salida s = Ejecuta({QStringLiteral("1")});
  ASSERT_EQ(s.Codigo, 0);
  EXPECT_EQ(s.Estandar, QStringLiteral("Número de Tiradas: 1\n"
                                       "Número de Cortes: \n"
                                       "Valor de PI actual: \n"));
}

// The count is read as the page reads its box: leading blanks, a sign, "$" hex.
TEST(TresLineas, LaCuentaSeLeeComoEnLaPagina) {
  for (const char* texto : {"$10", "+16", "016", " 16"}) {
    const Salida s = Ejecuta({QString::fromLatin1(texto)});
    ASSERT_EQ(s.Codigo, 0) << texto;
    EXPECT_EQ(Linea(s.Estandar, 0), QStringLiteral("Número de Tiradas: 16")) << texto;
  }
}

// The verdicts of the first forty throws, one throw at a time through the
// counting loop: it takes the draws in pairs, position first.
TEST(CuentaCortes, LasCuarentaPrimerasTiradas) {
  const char* veredictos = "NSSSNNSSSSSSSSSSSNSNNNNSSSNNSSSSNNNNSNSS";
  uint32_t semilla = 0;
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(CuentaCortes(semilla, 1), veredictos[i] == 'S' ? 1 : 0) << "throw " << i + 1;
  uint32_t otra = 0;
  EXPECT_EQ(CuentaCortes(otra, 40), 25);
  EXPECT_EQ(otra, semilla);
}

TEST(CuentaCortes, ElEstadoTrasCadaTirada) {
  // The state after throw 1's angle draw and throw 2's position draw, from the tables.
  uint32_t s = 0;
  CuentaCortes(s, 1);
  EXPECT_EQ(s, 0x08088406u);
  EXPECT_EQ(SemillaAntesDe(2), 0x08088406u);
  EXPECT_EQ(SemillaAntesDe(3), 0x33DC589Cu);
  EXPECT_EQ(SemillaAntesDe(1), 0u);
  // The generator's cycle is 2^32 draws, 2^31 throws.
  EXPECT_EQ(SemillaAntesDe(int64_t{1} << 31 | 1), 0u);
}

}  // namespace
