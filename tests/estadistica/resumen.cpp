// The summary of repeated experiments, every line of it, as lanzil-lote prints it
// on x86 with the x87 unit: the same bits on every target, whatever its long
// double and its C library.
#include <gtest/gtest.h>

#include <string>

#include "calculo.h"
#include "experimentos.h"
#include "informe.h"
#include "veredicto.h"

namespace {

// The band's 95% point: the same value where the pictures draw it in double and
// where the figures compute it in extended, which is the literal's on the unit.
TEST(Z95, ElMismoEnDobleYEnExtended) {
  // Narrowing the extended constant must land exactly on the double one; no tolerance is allowed.
  EXPECT_EQ(static_cast<double>(Z95), Z95Doble);
#if !defined(LANZIL_EXTENDED_SOFTWARE)
  // This check is compiled only where the software arithmetic is not selected, because it compares
  // directly against a long double literal.
  EXPECT_EQ(Z95, 1.959963984540054L);
#endif
}

// Each case replays its experiments from state 0 and compares the whole text as one string, so a
// change in a figure, its rounding or its wording fails the test. In the case {3, 7} the 15
// crossings give the estimates 6, 6, 3, 3, 2, 2, 2: their sum is 24, the mean 24/7 = 3,428571429
// and the sample deviation √(19,714/6) = 1,813. The pooled value printed above them is 2·21/15 =
// 2,8, a different figure.
TEST(Resumen, ComoLoEscribeLanzilLote) {
  struct Caso {
    // Tiradas is the throws of one experiment, the N of the theoretical deviation; the first line
    // of the text gives the product instead, 3·7 = 21 for {3, 7}.
    int32_t Tiradas, Experimentos;
    const char* Texto;
  };
  // N = 1: a single throw has no spread, and no band of width holds pi; N = 2: the
  // estimates 4 and 2 only, 13% of them missing; a prime N; two experiments.
  const Caso casos[] = {
      {1, 1,
       "Número de Tiradas: 1\n"
       "Número de Cortes: \n"
       "Valor de PI actual: \n"
       "Experimentos: 1 de 1 tirada\n"
       "Experimentos sin cortes, sin estimación: 1\n"
       "Media de las estimaciones: no hay estimaciones\n"
       "Desviación típica de las estimaciones: hacen falta dos estimaciones\n"
       "Desviación típica teórica: 2,374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 0 de 0\n"},
      {1, 20,
       "Número de Tiradas: 20\n"
       "Número de Cortes: 15\n"
       "Valor de PI actual:  2.66666666666788E+0000\n"
       "Experimentos: 20 de 1 tirada\n"
       "Experimentos sin cortes, sin estimación: 5\n"
       "Media de las estimaciones: 2,000000000\n"
       "Desviación típica de las estimaciones: 0,000 (muestral, con n − 1; 0,000 veces la "
       "teórica)\n"
       "Desviación típica teórica: 2,374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 0 de 15 (0,00 %)\n"},
      {3, 7,
       "Número de Tiradas: 21\n"
       "Número de Cortes: 15\n"
       "Valor de PI actual:  2.79999999999927E+0000\n"
       "Experimentos: 7 de 3 tiradas\n"
       "Experimentos sin cortes, sin estimación: 0\n"
       "Media de las estimaciones: 3,428571429\n"
       "Desviación típica de las estimaciones: 1,813 (muestral, con n − 1; 1,323 veces la "
       "teórica)\n"
       "Desviación típica teórica: 1,370 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 4 de 7 (57,1 %)\n"},
      {10, 1000,
       "Número de Tiradas: 10000\n"
       "Número de Cortes: 6266\n"
       "Valor de PI actual:  3.19182891797027E+0000\n"
       "Experimentos: 1000 de 10 tiradas\n"
       "Experimentos sin cortes, sin estimación: 0\n"
       "Media de las estimaciones: 3,465341270\n"
       "Desviación típica de las estimaciones: 1,310 (muestral, con n − 1; 1,745 veces la "
       "teórica)\n"
       "Desviación típica teórica: 0,7506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 929 de 1000 (92,9 %)\n"},
      {1000, 1000,
       "Número de Tiradas: 1000000\n"
       "Número de Cortes: 636823\n"
       "Valor de PI actual:  3.14059008546974E+0000\n"
       "Experimentos: 1000 de 1000 tiradas\n"
       "Experimentos sin cortes, sin estimación: 0\n"
       "Media de las estimaciones: 3,142562117\n"
       "Desviación típica de las estimaciones: 0,07902 (muestral, con n − 1; 1,053 veces la "
       "teórica)\n"
       "Desviación típica teórica: 0,07506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 946 de 1000 (94,6 %)\n"},
      {99991, 10,
       "Número de Tiradas: 999910\n"
       "Número de Cortes: 636765\n"
       "Valor de PI actual:  3.14059346854629E+0000\n"
       "Experimentos: 10 de 99991 tiradas\n"
       "Experimentos sin cortes, sin estimación: 0\n"
       "Media de las estimaciones: 3,140600601\n"
       "Desviación típica de las estimaciones: 0,004990 (muestral, con n − 1; 0,6649 veces la "
       "teórica)\n"
       "Desviación típica teórica: 0,007506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 10 de 10 (100 %)\n"},
      {2, 1000000,
       "Número de Tiradas: 2000000\n"
       "Número de Cortes: 1273242\n"
       "Valor de PI actual:  3.14158659547684E+0000\n"
       "Experimentos: 1000000 de 2 tiradas\n"
       "Experimentos sin cortes, sin estimación: 132258\n"
       "Media de las estimaciones: 3,065390404\n"
       "Desviación típica de las estimaciones: 0,9979 (muestral, con n − 1; 0,5946 veces la "
       "teórica)\n"
       "Desviación típica teórica: 1,678 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 462242 de 867742 (53,3 %)\n"},
      {1000000, 2,
       "Número de Tiradas: 2000000\n"
       "Número de Cortes: 1273242\n"
       "Valor de PI actual:  3.14158659547684E+0000\n"
       "Experimentos: 2 de 1000000 tiradas\n"
       "Experimentos sin cortes, sin estimación: 0\n"
       "Media de las estimaciones: 3,141586912\n"
       "Desviación típica de las estimaciones: 0,001410 (muestral, con n − 1; 0,5939 veces la "
       "teórica)\n"
       "Desviación típica teórica: 0,002374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
       "Bandas del 95 % que contienen π: 2 de 2 (100 %)\n"},
  };
  for (const Caso& c : casos) {
    // Declared inside the loop so that no case inherits the tallies of the one before; within a
    // case it gathers all the batches.
    FrecuenciaCortes frecuencia;
    // The state starts at 0 in each case and then runs on through all its experiments; resetting
    // it for each experiment would repeat the first one. The cases {2, 1000000} and {1000000, 2}
    // therefore cut up the same sequence of draws, and their first three lines agree: 1273242
    // crossings in 2000000 throws.
    uint32_t semilla = 0;
    int32_t cortes = 0;
    std::vector<int32_t> tanda;
    for (int32_t k = 0; k < c.Experimentos; ++k) {
      tanda.push_back(CuentaCortesSV(semilla, c.Tiradas));
      cortes += tanda.back();
      // In stretches, as the counting hands them over.
      if (tanda.size() == 4096 || k + 1 == c.Experimentos) {
        // The second condition hands over the remainder: 1000 experiments never fill a batch of
        // 4096, and 1000000 fill 244 and leave 576.
        AnotaCortes(frecuencia, tanda);
        // Without this the next call would tally the same experiments again.
        tanda.clear();
      }
    }
    // The pooled totals give the first three lines and the tallies per experiment the rest. The
    // product is taken in int32_t, so a new case must keep it within 2147483647; the largest here
    // is 2000000.
    const std::string texto = TresLineas({c.Tiradas * c.Experimentos, cortes}) +
                              TextoResumen(ResumeBloques(c.Tiradas, frecuencia));
    EXPECT_EQ(texto, c.Texto) << c.Tiradas << " x " << c.Experimentos;
  }
}

}  // namespace
