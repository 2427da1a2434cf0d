// The curve's counts as CSV after the three lines.
#include <gtest/gtest.h>

#include <cmath>

#include "calculo.h"
#include "programa.h"

namespace {

// The delta-method band worked out here in doubles, apart from the program's code;
// the program centres it on the held estimate, within 2^-40 of 2/p.
void BandaEsperada(double n, double c, double& Bajo, double& Alto) {
  // The estimate is 2/p, whose slope is 2/p², so its error is that slope times the binomial error
  // of p. For 100 throws and 67 crossings, p = 0.67 gives 2.985 with an error of about 0.21. The
  // count must be above zero, since p is a divisor.
  const double p = c / n;
  const double error = 2 / (p * p) * std::sqrt(p * (1 - p) / n);
  Bajo = 2 / p - Z95Doble * error;
  Alto = 2 / p + Z95Doble * error;
}

TEST(Csv, PrimerasFilas) {
  const Salida s = Ejecuta({QStringLiteral("--csv"), QStringLiteral("1000")});
  ASSERT_EQ(s.Codigo, 0);
  const QStringList lineas = s.Estandar.split(QLatin1Char('\n'));
  ASSERT_GE(lineas.size(), 14);
  EXPECT_EQ(lineas[0], QStringLiteral("Número de Tiradas: 1000"));
  EXPECT_EQ(lineas[3],
            QStringLiteral("tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto"));
  // One throw crosses nothing, so the four fields that need an estimate stay empty.
  EXPECT_EQ(lineas[4], QStringLiteral("1,0,,,,"));

  struct Fila {
    int Tiradas, Cortes;
    const char* Texto;
    double Valor;
  };
  // A null text leaves that row's text and value unchecked; its counts and band are still
  // compared.
  const Fila filas[] = {
      {2, 1, " 4.00000000000000E+0000", 4.0},
      {5, 3, " 3.33333333333212E+0000", 3.33333333333212067373096942901611328125},
      {10, 7, " 2.85714285714130E+0000", 2.85714285714129800908267498016357421875},
      {20, 15, " 2.66666666666788E+0000", 2.66666666666787932626903057098388671875},
      {50, 33, nullptr, 0},
      {100, 67, " 2.98507462686393E+0000", 2.985074626863934099674224853515625},
      {200, 128, " 3.12500000000000E+0000", 3.125},
      {500, 317, nullptr, 0},
      {1000, 651, " 3.07219662058196E+0000", 3.0721966205819626338779926300048828125},
  };
  for (size_t i = 0; i < std::size(filas); ++i) {
    const Fila& f = filas[i];
    // Row i sits at 5 + i, after the three result lines, the header and the row for one throw.
    // Splitting at commas keeps the quotes in the third field.
    const QStringList campos = lineas[5 + i].split(QLatin1Char(','));
    ASSERT_EQ(campos.size(), 6) << lineas[5 + i].toStdString();
    EXPECT_EQ(campos[0].toInt(), f.Tiradas);
    EXPECT_EQ(campos[1].toInt(), f.Cortes);
    if (f.Texto) {
      EXPECT_EQ(campos[2], QStringLiteral("\"%1\"").arg(QLatin1String(f.Texto)));
      EXPECT_NEAR(campos[3].toDouble(), f.Valor, 1e-13);
    }
    double bajo, alto;
    BandaEsperada(f.Tiradas, f.Cortes, bajo, alto);
    // 2^-40 is about 9.1e-13, so 1e-11 leaves room for the held estimate's offset.
    EXPECT_NEAR(campos[4].toDouble(), bajo, 1e-11) << f.Tiradas;
    EXPECT_NEAR(campos[5].toDouble(), alto, 1e-11) << f.Tiradas;
  }
  EXPECT_EQ(lineas.size(), 15) << "a row for 1000 only once, then the final line feed";
  EXPECT_EQ(lineas.last(), QString());
}

TEST(Csv, LaUltimaFilaEsLaCuenta) {
  const Salida s = Ejecuta({QStringLiteral("1234"), QStringLiteral("--csv")});
  ASSERT_EQ(s.Codigo, 0);
  // Trimming drops the final line feed, which would otherwise make the last element an empty
  // string instead of the row for 1234.
  const QStringList lineas = s.Estandar.trimmed().split(QLatin1Char('\n'));
  EXPECT_TRUE(lineas[lineas.size() - 2].startsWith(QStringLiteral("1000,651,")));
  EXPECT_TRUE(lineas.last().startsWith(QStringLiteral("1234,")));
}

TEST(Csv, SinCsvSoloLasTresLineas) {
  const Salida s = Ejecuta({QStringLiteral("1234")});
  EXPECT_EQ(s.Estandar.count(QLatin1Char('\n')), 3);
}

}  // namespace
