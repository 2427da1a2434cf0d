// lanzil-lote with any needle over any floor and from anywhere in the sequence:
// --longitud, --separacion and --desde, against the exact throws counted here.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "bloques.h"
#include "cuentas.h"
#include "informe.h"
#include "laboratorio.h"
#include "medida.h"
#include "opciones.h"
#include "programa.h"
#include "teoria_aguja.h"
#include "textos.h"
#include "veredicto.h"

namespace {

// Checks the tool's output against figures counted in the test process itself. Par turns two texts
// into a needle and a spacing, Exactas counts the throws of a stretch, and TresLineas or CamposCsv
// put those figures into the text that a run made with Ejecuta must print. The same comparison
// serves for single runs, for experiments and for the seed's own needle, while the table of
// frequencies is compared by a direct call. The last tests look into the drawn pictures and at the
// limits of the new options.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Valor is dereferenced without a check, so both texts must be measures that LeeMedida accepts. A
// decimal comma and a decimal point both serve, as in "2,5" and "0.75".
MedidasAguja Par(const char* L, const char* D) {
  return {*LeeMedida("L", L).Valor, *LeeMedida("D", D).Valor};
}

// The figures of throws Desde + 1 to Desde + Tiradas, one exact throw after another.
Hito Exactas(int64_t Desde, int32_t Tiradas, const MedidasAguja& m) {
  // Starts from the state that the sequence has after Desde throws, so the first throw counted is
  // Desde + 1.
  uint32_t s = SemillaTrasTiradas(Desde);
  const RecuentoLaboratorio r = CuentaLaboratorioExacta(s, Tiradas, m.Longitud, m.Separacion);
  // Cortes counts throws that cross, so it fits in 32 bits as Tiradas does. Lineas is passed
  // without narrowing: a needle of 1000000 over a spacing of 0,001 can cross about 10^9 lines in
  // one throw, and 200 such throws go far beyond an int32_t.
  return {Tiradas, static_cast<int32_t>(r.Cortes), r.Lineas};
}

TEST(Laboratorio, LasCifrasSonLasDeLasTiradasExactas) {
  struct Caso {
    const char *L, *D;
    int64_t Desde;
    int32_t Tiradas;
  };
  // Needles shorter and longer than the spacing, up to a ratio of 10^9, with starts before and
  // after 2^31. The last case ends at throw 9007199254005000, still under the limit of
  // 9007199254740992.
  const Caso casos[] = {
      {"31", "40", 0, 20000},
      {"3", "2", 0, 20000},
      {"7", "1", 123456789, 20000},
      {"1", "1000000", 5, 3000},
      {"2,5", "0.75", 4000000000, 20000},
      {"1000000", "0,001", 77, 200},
      {"0,031", "0,04", 9007199254000000, 5000},
  };
  for (const Caso& c : casos) {
    const MedidasAguja m = Par(c.L, c.D);
    // Counted once for each case and compared with the runs on 1 and on 5 threads, so the figures
    // may not depend on how the throws are shared out.
    const Hito h = Exactas(c.Desde, c.Tiradas, m);
    for (const char* hilos : {"1", "5"}) {
      const Salida s = Ejecuta({QString::number(c.Tiradas), QStringLiteral("--longitud"), c.L,
                                QStringLiteral("--separacion"), c.D, QStringLiteral("--desde"),
                                QString::number(c.Desde), QStringLiteral("--hilos"), hilos});
      EXPECT_EQ(s.Codigo, 0) << s.Errores.toStdString();
      EXPECT_EQ(s.Estandar, Q(TresLineas(h, m))) << c.L << " " << c.D << " " << c.Desde;
    }
    // The fourth line only for a needle longer than the spacing.
    EXPECT_EQ(Q(TresLineas(h, m)).contains(QStringLiteral("Líneas cruzadas: ")), m.EsLarga());
  }
  // A long needle's lines, as the tool prints them.
  const MedidasAguja larga = Par("7", "1");
  const Hito h = Exactas(0, 1000, larga);
  // Written out by hand because the loop above has TresLineas on the expected side and would not
  // notice a wrong label there. The estimate is made from h.Lineas, not from h.Cortes, as the
  // needle is longer than the spacing.
  EXPECT_EQ(TresLineas(h, larga), "Número de Tiradas: 1000\nNúmero de Cortes: " +
                                      std::to_string(h.Cortes) + "\nValor de PI actual: " +
                                      TextoReal(LeeReal6(EstimaPiLaboratorio(
                                          1000, h.Lineas, larga.Longitud, larga.Separacion))) +
                                      "\nLíneas cruzadas: " + std::to_string(h.Lineas) + "\n");
}

TEST(Laboratorio, ConLaAgujaDeLaSemillaLasMismasSalidas) {
  // "1,000" is one with three decimals and not a thousand, so this is a needle of 1 over a spacing
  // of 1 from the first throw.
  const QStringList semilla = {QStringLiteral("--longitud"),   QStringLiteral("1"),
                               QStringLiteral("--separacion"), QStringLiteral("1,000"),
                               QStringLiteral("--desde"),      QStringLiteral("0")};
  for (const QStringList& a :
       {QStringList{QStringLiteral("1000")},
        QStringList{QStringLiteral("100000"), QStringLiteral("--csv")},
        QStringList{QStringLiteral("1000"), QStringLiteral("--bloques"), QStringLiteral("100"),
                    QStringLiteral("--csv")},
        QStringList{QStringLiteral("7"), QStringLiteral("--bloques"), QStringLiteral("1000")}}) {
    const Salida antes = Ejecuta(a), ahora = Ejecuta(a + semilla);
    EXPECT_EQ(antes.Codigo, 0);
    EXPECT_EQ(ahora.Codigo, 0);
    // The whole text must match, so giving these values explicitly may add no line and no CSV
    // column.
    EXPECT_EQ(ahora.Estandar, antes.Estandar) << a.join(' ').toStdString();
  }
}

TEST(Laboratorio, DesdeKEsElTramoDeUnaTiradaLarga) {
  // The seed's needle on the vector paths: throws 10^6 + 1 to 2 10^6.
  uint32_t s = SemillaTrasTiradas(0);
  // The call moves s on past the throws it counts, so these two calls must stay in this order: the
  // second one counts throws 1000001 to 2000000.
  const int32_t primero = CuentaCortesSV(s, 1000000);
  const int32_t segundo = CuentaCortesSV(s, 1000000);
  // A fixed figure, so that the counter used for the expected value is itself checked: 2 · 10^6 /
  // 636823 is about 3.1406.
  EXPECT_EQ(primero, 636823);
  const Salida tramo =
      Ejecuta({QStringLiteral("1000000"), QStringLiteral("--desde"), QStringLiteral("1000000")});
  EXPECT_EQ(tramo.Estandar, Q(TresLineas({1000000, segundo})));
  // Past 2^31 throws the sequence comes round again.
  const Salida vuelta = Ejecuta(
      {QStringLiteral("1000"), QStringLiteral("--desde"), QString::number(int64_t{1} << 31)});
  // The start is written int64_t{1} << 31 because 2147483648 does not fit in an int.
  EXPECT_EQ(vuelta.Estandar, Ejecuta({QStringLiteral("1000")}).Estandar);

  // Experiments from K: each one's row is its stretch of the sequence.
  const MedidasAguja m = Par("3", "2");
  const Salida b =
      Ejecuta({QStringLiteral("50"), QStringLiteral("--bloques"), QStringLiteral("4"),
               QStringLiteral("--csv"), QStringLiteral("--desde"), QStringLiteral("1000"),
               QStringLiteral("--longitud"), QStringLiteral("3"), QStringLiteral("--separacion"),
               QStringLiteral("2")});
  ASSERT_EQ(b.Codigo, 0) << b.Errores.toStdString();
  const QStringList lineas = b.Estandar.split(QLatin1Char('\n'));
  // This header has the column "lineas" because a needle of 3 is longer than the spacing of 2.
  const int cabecera = lineas.indexOf(QStringLiteral(
      "experimento,tiradas,cortes,lineas,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto"));
  // indexOf gives -1 when the header is missing, and the rows read below would then be the wrong
  // ones. Zero is refused too, as the summary comes before the table.
  ASSERT_GT(cabecera, 0) << b.Estandar.toStdString();
  // Experiment k starts after 1000 + 50k throws: the first row covers throws 1001 to 1050 and the
  // fourth 1151 to 1200.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(lineas[cabecera + 1 + k],
              Q(std::to_string(k + 1) + "," + CamposCsv(Exactas(1000 + 50 * k, 50, m), m)));
  // The summary covers the four experiments together, 4 · 50 = 200 throws from the same start.
  EXPECT_TRUE(b.Estandar.startsWith(Q(TresLineas(Exactas(1000, 200, m), m))));

  // The seed's needle from K takes the seed's own ways for experiments: with their
  // rows, and by the table alone (short experiments by their bits, long ones in
  // stretches).
  const MedidasAguja semilla;
  for (const int32_t n : {100, 20000}) {
    const QString tiradas = QString::number(n);
    const Salida filas =
        Ejecuta({tiradas, QStringLiteral("--bloques"), QStringLiteral("5"), QStringLiteral("--csv"),
                 QStringLiteral("--desde"), QStringLiteral("777")});
    const QStringList l = filas.Estandar.split(QLatin1Char('\n'));
    // No column "lineas" here, since the seed's needle is not longer than the spacing.
    const int c = l.indexOf(
        QStringLiteral("experimento,tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto"));
    ASSERT_GT(c, 0) << filas.Estandar.toStdString();
    // With n = 20000 the last experiment, k = 4, starts after 777 + 80000 = 80777 throws.
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(l[c + 1 + k], Q(std::to_string(k + 1) + "," +
                                CamposCsv(Exactas(777 + int64_t{n} * k, n, semilla))));
    const Salida tabla = Ejecuta({tiradas, QStringLiteral("--bloques"), QStringLiteral("5"),
                                  QStringLiteral("--desde"), QStringLiteral("777")});
    // With and without rows the run must open with the same totals, those of 5n throws: 500 or
    // 100000.
    EXPECT_TRUE(tabla.Estandar.startsWith(Q(TresLineas(Exactas(777, 5 * n, semilla)))));
    EXPECT_TRUE(filas.Estandar.startsWith(Q(TresLineas(Exactas(777, 5 * n, semilla)))));
  }
}

TEST(Laboratorio, ExperimentosYDibujos) {
  // The table of experiments counts each one's lines crossed for a long needle, its
  // crossings for a short one, from K on.
  for (const MedidasAguja& m : {Par("7", "1"), Par("31", "40")}) {
    // Maps a count to the number of experiments that gave it; a key seen for the first time starts
    // from zero.
    FrecuenciaCortes esperada;
    for (int k = 0; k < 30; ++k) {
      const Hito h = Exactas(500 + 40 * k, 40, m);
      // The key changes with the needle: for 7 over 1 the lines crossed in 40 throws can be well
      // over 40, while for 31 over 40 the crossings cannot.
      ++esperada[m.EsLarga() ? h.Lineas : h.Cortes];
    }
    // The 30 experiments of 40 throws cover throws 501 to 1700 without a gap.
    EXPECT_EQ(FrecuenciaDeBloquesAguja(40, 30, 3, {500, m}), esperada);
  }
  // Both pictures for a long needle, with its own estimate and law.
  QTemporaryDir carpeta;
  const QString curva = carpeta.filePath(QStringLiteral("curva.svg"));
  const QStringList larga = {QStringLiteral("--longitud"), QStringLiteral("7"),
                             QStringLiteral("--separacion"), QStringLiteral("1")};
  const Salida s =
      Ejecuta(QStringList{QStringLiteral("10000"), QStringLiteral("--curva"), curva} + larga);
  EXPECT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  QFile svg(curva);
  // The texts below can only be looked for in a file that was written.
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(svg.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("2·L·tiradas/(D·líneas cruzadas)")));
  // The label divides by √N itself, so the deviation wanted here is that of a single throw.
  const double sigma =
      DesviacionTeoricaAguja(1, *LeeMedida("L", "7").Valor, *LeeMedida("D", "1").Valor);
  // QString::number writes a decimal point whatever the locale, while the label has a comma.
  const QString ley = QString::number(sigma, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  EXPECT_TRUE(texto.contains(QStringLiteral("Teórico: 1,96 · ") + ley + QStringLiteral("/√N")))
      << ley.toStdString();
  const QString histograma = carpeta.filePath(QStringLiteral("histograma.png"));
  const Salida h =
      Ejecuta(QStringList{QStringLiteral("100"), QStringLiteral("--bloques"), QStringLiteral("200"),
                          QStringLiteral("--curva"), histograma} +
              larga);
  EXPECT_EQ(h.Codigo, 0) << h.Errores.toStdString();
  // QImage is null for a file that is missing or cannot be decoded, so this also checks that the
  // PNG can be read.
  EXPECT_FALSE(QImage(histograma).isNull());
}

TEST(Laboratorio, ArgumentosRechazados) {
  struct Caso {
    QStringList Argumentos;
    QString Mensaje;
  };
  const QString rango = QStringLiteral("debe estar entre 0,001 y 1000000");
  // The limits are 2^53 - 1 for --desde and 2^53 for the last throw. Ten throws after
  // 9007199254740990 would end at 9007199254741000, so a start within its range can still be
  // refused. In the last case 1000 · 1000 throws after 9007199253740993 end one past the limit.
  // "0,0000001" is also below the smallest measure, but the message must be the one about its 7
  // decimals.
  const Caso casos[] = {
      {{QStringLiteral("10"), QStringLiteral("--longitud"), QStringLiteral("0")},
       QStringLiteral("La longitud de la aguja (--longitud) ") + rango + QStringLiteral(": «0»")},
      {{QStringLiteral("10"), QStringLiteral("--longitud=abc")},
       QStringLiteral("La longitud de la aguja (--longitud) debe ser un número")},
      {{QStringLiteral("10"), QStringLiteral("--separacion"), QStringLiteral("1000001")},
       QStringLiteral("La separación entre líneas (--separacion) ") + rango},
      {{QStringLiteral("10"), QStringLiteral("--separacion"), QStringLiteral("0,0000001")},
       QStringLiteral("admite como mucho 6 decimales: «0,0000001»")},
      {{QStringLiteral("10"), QStringLiteral("--longitud")},
       QStringLiteral("Falta el valor de --longitud")},
      {{QStringLiteral("10"), QStringLiteral("--desde"), QStringLiteral("-1")},
       QStringLiteral("El número de tiradas previas (--desde) debe estar entre 0 y "
                      "9007199254740991: «-1»")},
      {{QStringLiteral("10"), QStringLiteral("--desde"), QStringLiteral("9007199254740992")},
       QStringLiteral("debe estar entre 0 y 9007199254740991")},
      {{QStringLiteral("10"), QStringLiteral("--desde"), QStringLiteral("99999999999999999999999")},
       QStringLiteral("debe estar entre 0 y 9007199254740991")},
      {{QStringLiteral("10"), QStringLiteral("--desde"), QStringLiteral("1,5")},
       QStringLiteral("(--desde) debe ser un número entero: «1,5»")},
      {{QStringLiteral("10"), QStringLiteral("--desde"), QStringLiteral("9007199254740990")},
       QStringLiteral("Las tiradas pasan del final de la secuencia")},
      {{QStringLiteral("1000"), QStringLiteral("--bloques"), QStringLiteral("1000"),
        QStringLiteral("--desde"), QStringLiteral("9007199253740993")},
       QStringLiteral("llegan a la tirada 9007199254740993, y la última no puede pasar de la "
                      "9007199254740992")},
  };
  for (const Caso& c : casos) {
    const Salida s = Ejecuta(c.Argumentos);
    const std::string caso = c.Argumentos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(s.Codigo, 2) << caso;
    EXPECT_TRUE(s.Estandar.isEmpty()) << caso;
    EXPECT_TRUE(s.Errores.contains(c.Mensaje)) << caso << ": " << s.Errores.toStdString();
  }
  // The last throws there are, exactly at the end.
  const Salida fin =
      Ejecuta({QStringLiteral("1000"), QStringLiteral("--bloques"), QStringLiteral("1000"),
               QStringLiteral("--desde"), QStringLiteral("9007199253740992")});
  // One throw earlier than the last case of the table: 9007199253740992 + 10^6 is exactly
  // 9007199254740992, which must be accepted.
  EXPECT_EQ(fin.Codigo, 0) << fin.Errores.toStdString();
}

}  // namespace
