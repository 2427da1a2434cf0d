// Repeated experiments: B consecutive experiments of N throws, their crossings,
// their figures and their picture.
#include "bloques.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "clases.h"
#include "dibujo.h"
#include "opciones.h"
#include "programa.h"
#include "recorrido.h"

namespace {

// The crossings line of the program's three lines, as a number.
int CortesSegunElPrograma(const Salida& s) {
  return Linea(s.Estandar, 1).section(QLatin1Char(' '), -1).toInt();
}

// The rows of the program's CSV after its header, split in fields.
std::vector<QStringList> FilasCsv(const Salida& s) {
  const QStringList lineas = s.Estandar.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  std::vector<QStringList> filas;
  bool dentro = false;
  for (const QString& l : lineas) {
    if (dentro) filas.push_back(l.split(QLatin1Char(',')));
    dentro = dentro || l.startsWith(QStringLiteral("experimento,"));
  }
  return filas;
}

// The third field (the crossings) of each row after the header, read in place:
// over a million rows, lists of strings cost more than the run that wrote them.
// -1 for a row without one.
std::vector<int> CortesPorFila(const Salida& s) {
  std::vector<int> cortes;
  bool dentro = false;
  for (const QStringView l : QStringView(s.Estandar).tokenize(u'\n', Qt::SkipEmptyParts)) {
    if (dentro) {
      const qsizetype a = l.indexOf(u','), b = a < 0 ? -1 : l.indexOf(u',', a + 1);
      const qsizetype c = b < 0 ? -1 : l.indexOf(u',', b + 1);
      cortes.push_back(b < 0 ? -1 : l.sliced(b + 1, (c < 0 ? l.size() : c) - b - 1).toInt());
    }
    dentro = dentro || l.startsWith(u"experimento,");
  }
  return cortes;
}

// Experiment k of N throws holds the crossings after k N throws less those after
// (k - 1) N, each read off a run of the tool; their sum is the run of B N throws.
TEST(Bloques, CadaExperimentoEsSuTramoDelPrograma) {
  const int n = 997, b = 12;
  const Salida s = Ejecuta({QString::number(n), QStringLiteral("--bloques"), QString::number(b),
                            QStringLiteral("--csv")});
  ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  const std::vector<QStringList> filas = FilasCsv(s);
  ASSERT_EQ(filas.size(), size_t{b});
  int antes = 0;
  for (int k = 1; k <= b; ++k) {
    const int tras = CortesSegunElPrograma(Ejecuta({QString::number(k * n)}));
    EXPECT_EQ(filas[k - 1][0].toInt(), k);
    EXPECT_EQ(filas[k - 1][1].toInt(), n);
    EXPECT_EQ(filas[k - 1][2].toInt(), tras - antes) << "experiment " << k;
    antes = tras;
  }
  EXPECT_EQ(s.Estandar.section(QLatin1Char('\n'), 0, 2),
            Ejecuta({QString::number(n * b)}).Estandar.section(QLatin1Char('\n'), 0, 2));
}

// The same from the library, in shapes that cut experiments across the workers'
// blocks and blocks across experiments, and over more experiments than one stretch
// holds, against one sequential count from start-up.
TEST(Bloques, IgualQueUnaCuentaSeguida) {
  struct Forma {
    int32_t Tiradas, Experimentos;
  };
  for (const Forma f : {Forma{1, 300}, Forma{7, 1000}, Forma{65536, 5}, Forma{100003, 3},
                        Forma{1, (1 << 20) + 5}}) {
    std::vector<int32_t> esperados(f.Experimentos);
    uint32_t semilla = 0;
    for (int32_t& c : esperados) c = CuentaCortes(semilla, f.Tiradas);
    for (int hilos : {1, 3, 16}) {
      std::vector<int32_t> cortes;
      RecorreBloques(f.Tiradas, f.Experimentos, hilos,
                     [&](int64_t primero, const std::vector<int32_t>& tanda) {
                       EXPECT_EQ(primero, static_cast<int64_t>(cortes.size()));
                       cortes.insert(cortes.end(), tanda.begin(), tanda.end());
                     });
      EXPECT_EQ(cortes, esperados) << f.Tiradas << " x " << f.Experimentos << ", " << hilos;
    }
  }
}

TEST(Bloques, LaSalidaNoDependeDeLosHilos) {
  const QStringList caso = {QStringLiteral("3001"), QStringLiteral("--bloques"),
                            QStringLiteral("40"), QStringLiteral("--csv")};
  const Salida una = Ejecuta(caso + QStringList{QStringLiteral("--hilos"), QStringLiteral("1")});
  ASSERT_EQ(una.Codigo, 0);
  for (const char* k : {"2", "7", "64"}) {
    const Salida varias =
        Ejecuta(caso + QStringList{QStringLiteral("--hilos"), QString::fromLatin1(k)});
    EXPECT_EQ(varias.Estandar, una.Estandar) << "hilos " << k;
  }
  EXPECT_EQ(Ejecuta(caso).Estandar, una.Estandar);
}

// Workers that the system will not make (no stack of 4 GiB fits in 2000 MiB of
// address space): the experiments are counted all the same, and the user is told.
TEST(Bloques, SinLosHilosQueElSistemaNiega) {
  const QStringList caso = {QStringLiteral("100003"), QStringLiteral("--bloques"),
                            QStringLiteral("7"), QStringLiteral("--csv"),
                            QStringLiteral("--hilos")};
  const Salida referencia = Ejecuta(caso + QStringList{QStringLiteral("1")});
  ASSERT_EQ(referencia.Codigo, 0);
  const Salida s = Ejecuta(caso + QStringList{QStringLiteral("16")}, [] {
    constexpr rlim_t MiB = 1 << 20;
    const rlimit pila{4096 * MiB, 4096 * MiB}, memoria{2000 * MiB, 2000 * MiB};
    setrlimit(RLIMIT_STACK, &pila);
    setrlimit(RLIMIT_AS, &memoria);
  });
  EXPECT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  EXPECT_EQ(s.Estandar, referencia.Estandar);
  EXPECT_TRUE(s.Errores.contains(QStringLiteral("el sistema no dejó crear")))
      << s.Errores.toStdString();
}

// Five experiments of ten throws, worked out by hand: their crossings are 7, 8, 5,
// 5 and 8 (after 10, 20, 30, 40 and 50 throws the page shows 7, 15, 20, 25, 33),
// so the estimates are 20/7 held, 2.5, 4, 4 and 2.5.
TEST(Bloques, CincoDeDiezAMano) {
  const Salida s =
      Ejecuta({QStringLiteral("10"), QStringLiteral("--bloques"), QStringLiteral("5")});
  ASSERT_EQ(s.Codigo, 0);
  EXPECT_EQ(
      s.Estandar,
      QStringLiteral("Número de Tiradas: 50\n"
                     "Número de Cortes: 33\n"
                     "Valor de PI actual:  3.03030303030391E+0000\n"
                     "Experimentos: 5 de 10 tiradas\n"
                     "Experimentos sin cortes, sin estimación: 0\n"
                     "Media de las estimaciones: 3,171428571\n"
                     "Desviación típica de las estimaciones: 0,7703 (muestral, con n − 1; 1,026 "
                     "veces la teórica)\n"
                     "Desviación típica teórica: 0,7506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n"
                     "Bandas del 95 % que contienen π: 5 de 5 (100 %)\n"));
}

// The figures from a table of crossings: experiments without a crossing are left
// out, and an estimate of 2 (every throw crossed) has a band of no width, without pi.
TEST(Bloques, FigurasDeUnaTabla) {
  const double x7 = 2.85714285714129800908267498016357421875;  // 20/7 held
  const double estimaciones[] = {4, 4, x7, 2.5, 2.5, 2};
  double media = 0;
  for (double x : estimaciones) media += x / 6;
  double cuadrados = 0;
  for (double x : estimaciones) cuadrados += (x - media) * (x - media);

  const ResumenBloques r = ResumeBloques(10, {{0, 2}, {5, 2}, {7, 1}, {8, 2}, {10, 1}});
  EXPECT_EQ(r.Experimentos, 8);
  EXPECT_EQ(r.SinCortes, 2);
  EXPECT_EQ(r.ConEstimacion, 6);
  ASSERT_TRUE(r.Media && r.Desviacion);
  EXPECT_NEAR(*r.Media, media, 1e-14);
  EXPECT_NEAR(*r.Desviacion, std::sqrt(cuadrados / 5), 1e-14);
  EXPECT_EQ(r.PiEnLaBanda, 5);
  EXPECT_NEAR(r.DesviacionTeorica, 2.3735 / std::sqrt(10.0), 1e-4);

  const ResumenBloques uno = ResumeBloques(10, {{0, 4}, {7, 1}});
  ASSERT_TRUE(uno.Media.has_value());
  EXPECT_NEAR(*uno.Media, x7, 1e-15);
  EXPECT_FALSE(uno.Desviacion.has_value());
  const ResumenBloques ninguno = ResumeBloques(1, {{0, 3}});
  EXPECT_FALSE(ninguno.Media.has_value());
  EXPECT_EQ(ninguno.SinCortes, 3);
  const std::string texto = TextoResumen(ninguno);
  EXPECT_NE(texto.find("sin estimación: 3\n"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Media de las estimaciones: no hay estimaciones\n"), std::string::npos);
  EXPECT_NE(texto.find("Bandas del 95 % que contienen π: 0 de 0\n"), std::string::npos);
}

// Stretches of crossings close together and far apart make the same table.
TEST(Bloques, TablaDeCortes) {
  FrecuenciaCortes f;
  AnotaCortes(f, {5, 3, 5, 0, 3, 5});
  AnotaCortes(f, {});
  AnotaCortes(f, {2000000000, 5, 0});
  EXPECT_EQ(f, (FrecuenciaCortes{{0, 2}, {3, 2}, {5, 4}, {2000000000, 1}}));
}

// 2.37 / sqrt(N) holds up: 400 experiments of 20000 throws spread as theory says,
// and about 95% of their bands hold pi.
TEST(Bloques, LaDispersionSigueLaTeoria) {
  std::vector<int32_t> cortes;
  RecorreBloques(20000, 400, 4, [&](int64_t, const std::vector<int32_t>& t) { cortes = t; });
  FrecuenciaCortes f;
  for (int32_t c : cortes) ++f[c];
  const ResumenBloques r = ResumeBloques(20000, f);
  ASSERT_TRUE(r.Desviacion);
  // The sample deviation of 400 normal values is within 15% of the true one with
  // a probability far above 0.999.
  EXPECT_NEAR(*r.Desviacion / r.DesviacionTeorica, 1.0, 0.15);
  EXPECT_NEAR(*r.Media, M_PI, 4 * r.DesviacionTeorica / 20);
  EXPECT_GT(r.PiEnLaBanda, 360);
}

TEST(Bloques, ErroresDeLosArgumentos) {
  struct Caso {
    QStringList Argumentos;
    QString Mensaje;
  };
  const Caso casos[] = {
      {{QStringLiteral("10"), QStringLiteral("--bloques"), QStringLiteral("0")},
       QStringLiteral("El número de experimentos debe estar entre 1 y 2147483647: «0»")},
      {{QStringLiteral("10"), QStringLiteral("--bloques"), QStringLiteral("mil")},
       QStringLiteral("El número de experimentos debe ser un número entero: «mil»")},
      {{QStringLiteral("10"), QStringLiteral("--bloques")},
       QStringLiteral("Falta el valor de --bloques")},
      {{QStringLiteral("100000"), QStringLiteral("--bloques"), QStringLiteral("100000")},
       QStringLiteral("Demasiadas tiradas: 100000 experimentos de 100000 tiradas son "
                      "10000000000, y el total no puede pasar de 2147483647")},
      {{QStringLiteral("2"), QStringLiteral("--bloques"), QStringLiteral("1073741824")},
       QStringLiteral("son 2147483648")},
  };
  QTemporaryDir carpeta;
  const QString dibujo = carpeta.filePath(QStringLiteral("h.png"));
  for (const Caso& c : casos) {
    // Refused before any throw and before the picture is touched.
    const Salida s = Ejecuta(QStringList{QStringLiteral("--curva"), dibujo} + c.Argumentos);
    EXPECT_EQ(s.Codigo, 2);
    EXPECT_TRUE(s.Estandar.isEmpty());
    EXPECT_TRUE(s.Errores.contains(c.Mensaje)) << s.Errores.toStdString();
    EXPECT_FALSE(QFile::exists(dibujo));
  }
  // The largest totals are taken.
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{"1", "--bloques", "2147483647"},
        {"2147483647", "--bloques", "1"},
        {"65536", "--bloques", "32767"}}) {
    const LecturaOpciones l = LeeOpciones(a);
    EXPECT_EQ(l.Accion, AccionLote::Ejecutar) << l.Mensaje;
  }
}

// More experiments than one stretch holds: the rows are counted again as they are
// written, and match those counted for the figures.
TEST(Bloques, CsvDeMuchosExperimentos) {
  const int b = (1 << 20) + 3;
  const Salida s = Ejecuta({QStringLiteral("1"), QStringLiteral("--bloques"), QString::number(b),
                            QStringLiteral("--csv")});
  ASSERT_EQ(s.Codigo, 0);
  const std::vector<int> filas = CortesPorFila(s);
  ASSERT_EQ(filas.size(), size_t{b});
  uint32_t semilla = 0;
  int con = 0;
  for (int k = 0; k < b; ++k) {
    const int c = CuentaCortes(semilla, 1);
    con += c;
    ASSERT_EQ(filas[k], c) << "row " << k + 1;
  }
  EXPECT_EQ(CortesSegunElPrograma(s), con);
  EXPECT_TRUE(
      s.Estandar.contains(QStringLiteral("Bandas del 95 % que contienen π: 0 de %1 (").arg(con)));
}

// The bars hold every estimate that is not counted as out of the picture, each
// the same number of consecutive crossing counts, and every estimate lies between
// its bar's edges.
TEST(Histograma, ClasesDeLasEstimaciones) {
  const FrecuenciaCortes f = {{0, 5}, {1, 1}, {47, 4}, {60, 3}, {63, 10}, {64, 12}, {70, 2}};
  const Clases c = ClasesDe(100, f, 32);
  int64_t dentro = 0;
  for (int64_t n : c.Cuentas) dentro += n;
  EXPECT_EQ(c.Fuera, 1);  // 200 / 1, far beyond pi + 5 sigma
  EXPECT_EQ(dentro, 31);
  ASSERT_EQ(c.Bordes.size(), c.Cuentas.size() + 1);
  EXPECT_EQ(c.Bordes.front(), 2.0);  // the estimate of 100 crossings, no lower
  EXPECT_TRUE(std::is_sorted(c.Bordes.begin(), c.Bordes.end()));
  for (const auto& [cortes, veces] : f) {
    if (cortes < 2) continue;
    const double x = 200.0 / cortes;
    const size_t k = std::upper_bound(c.Bordes.begin(), c.Bordes.end(), x) - c.Bordes.begin() - 1;
    ASSERT_LT(k, c.Cuentas.size()) << cortes;
    EXPECT_GE(c.Cuentas[k], veces) << cortes;
  }
  // 54 counts, 47 to 100, in bars of 6 for 10 asked: 9 bars, the last reaching 46.5.
  EXPECT_EQ(c.Cuentas.size(), 9u);
  EXPECT_DOUBLE_EQ(c.Bordes.back(), 200 / 46.5);

  // Where one width would give bars of 7 counts and of 8 in turn, these hold 8 each.
  const Clases mil = ClasesDe(1000, {}, 1000);
  for (size_t k = 0; k + 1 < mil.Cuentas.size(); ++k) {
    int cuentas = 0;
    for (int corte = 1; corte <= 1000; ++corte) {
      const double x = 2000.0 / corte;
      cuentas += x >= mil.Bordes[k] && x < mil.Bordes[k + 1];
    }
    EXPECT_EQ(cuentas, 8) << "bar " << k;
  }
}

// The columns that pi's line fills for most of the drawing's height.
std::vector<int> ColumnasDePi(const QImage& Imagen) {
  std::vector<int> columnas;
  for (int x = 0; x < Imagen.width(); ++x) {
    int deColor = 0;
    for (int y = 0; y < Imagen.height(); ++y)
      if (QColor(Imagen.pixel(x, y)) == ColorQt(ColorPi)) ++deColor;
    if (deColor > Imagen.height() / 2) columnas.push_back(x);
  }
  return columnas;
}

TEST(Histograma, PngYSvgSeLeenDeVuelta) {
  QTemporaryDir carpeta;
  for (const char* nombreCorto : {"h.png", "h.svg"}) {
    const QString nombre = carpeta.filePath(QString::fromLatin1(nombreCorto));
    const Salida s = Ejecuta({QStringLiteral("20000"), QStringLiteral("--bloques"),
                              QStringLiteral("300"), QStringLiteral("--curva"), nombre});
    ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();
    EXPECT_TRUE(s.Errores.isEmpty()) << s.Errores.toStdString();

    QImage imagen;
    if (nombre.endsWith(QStringLiteral(".svg"))) {
      QFile fichero(nombre);
      ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
      const QByteArray texto = fichero.readAll();
      EXPECT_TRUE(texto.contains("300 experimentos de 20000 tiradas"));
      QSvgRenderer lector(texto);
      ASSERT_TRUE(lector.isValid());
      EXPECT_EQ(lector.viewBoxF(), QRectF(QPointF(0, 0), TamanoHistograma));
      imagen = QImage(TamanoHistograma, QImage::Format_RGB32);
      imagen.fill(Qt::white);
      QPainter pintor(&imagen);
      lector.render(&pintor);
    } else {
      imagen = QImage(nombre);
    }
    ASSERT_EQ(imagen.size(), TamanoHistograma) << nombreCorto;
    // Pi stands near the middle of its axis, where the bars are tallest.
    const std::vector<int> columnas = ColumnasDePi(imagen);
    ASSERT_FALSE(columnas.empty()) << nombreCorto;
    const Clases c = ClasesDe(20000, {}, 300);
    const double xPi = 100 + (M_PI - c.Bordes.front()) / (c.Bordes.back() - c.Bordes.front()) *
                                 (imagen.width() - 140);
    for (int x : columnas) EXPECT_NEAR(x, xPi, 2) << nombreCorto;
    auto altoDeBarra = [&](int x) {
      int n = 0;
      for (int y = 0; y < imagen.height(); ++y)
        n += QColor(imagen.pixel(x, y)) == ColorQt(ColorBarras);
      return n;
    };
    const int centro = altoDeBarra(columnas.front() - 12), lado = altoDeBarra(100 + 60);
    EXPECT_GT(centro, imagen.height() / 4) << nombreCorto;
    EXPECT_LT(lado, centro / 10) << nombreCorto;
  }
}

}  // namespace
