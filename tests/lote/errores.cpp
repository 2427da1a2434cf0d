// Arguments that the program refuses: a message in Spanish on standard error,
// exit code 2, nothing on standard output and no file left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "programa.h"

namespace {

// Runs the command-line tool on argument lists and checks its exit code, standard output and
// standard error. Each refusal is a pair of arguments and expected text that goes through one
// helper, which makes a single run and checks all of it. The first test walks a table of badly
// formed or out-of-range arguments. The next two name pictures that cannot be written, and then
// look in the temporary folder for leftovers. The last one checks the opposite outcome, help and
// version, which end with code 0.
struct CasoError {
  QStringList Argumentos;
  QString Mensaje;  // a part of the message
};

// The checks are EXPECT and not ASSERT, so one run reports everything that is wrong with a case
// and the table goes on to the next.
void EsperaRechazo(const CasoError& c) {
  const Salida s = Ejecuta(c.Argumentos);
  // Names the case in failure messages. An empty argument adds no visible text here.
  const std::string caso = c.Argumentos.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(s.Codigo, 2) << caso;
  // Fails if any figure is printed before the refusal.
  EXPECT_TRUE(s.Estandar.isEmpty()) << caso;
  EXPECT_TRUE(s.Errores.startsWith(QStringLiteral("lanzil-lote: "))) << caso;
  EXPECT_TRUE(s.Errores.contains(c.Mensaje))
      << caso << ": " << s.Errores.toStdString() << " lacks " << c.Mensaje.toStdString();
}

TEST(Errores, ArgumentosRechazados) {
  // The upper end is 2^31 - 1, the largest int32_t.
  const QString entre = QStringLiteral("debe estar entre 1 y 2147483647");
  // The wording tells apart what is no integer from what is one out of range. 2147483648 is the
  // first value too large, and the one with 20 digits does not fit in 64 bits either, yet both
  // must get the range message. An empty list means no argument at all, while a list with one
  // empty QString is an argument that fails as a number.
  const CasoError casos[] = {
      {{}, QStringLiteral("Falta el número de tiradas")},
      {{QStringLiteral("abc")}, QStringLiteral("debe ser un número entero: «abc»")},
      {{QStringLiteral("1.5")}, QStringLiteral("debe ser un número entero")},
      {{QStringLiteral("1e3")}, QStringLiteral("debe ser un número entero")},
      {{QStringLiteral("12 ")}, QStringLiteral("debe ser un número entero")},
      {{QString()}, QStringLiteral("debe ser un número entero")},
      {{QStringLiteral("0")}, entre},
      {{QStringLiteral("-5")}, entre + QStringLiteral(": «-5»")},
      {{QStringLiteral("--"), QStringLiteral("-5")}, entre},
      {{QStringLiteral("2147483648")}, entre},
      {{QStringLiteral("99999999999999999999")}, entre},
      {{QStringLiteral("$FFFFFFFF")}, entre},
      {{QStringLiteral("10"), QStringLiteral("20")}, QStringLiteral("Sobra un argumento: «20»")},
      // What the user typed is quoted whole, and called what it is.
      {{QStringLiteral("-55")}, entre + QStringLiteral(": «-55»")},
      {{QStringLiteral("-1000")}, entre + QStringLiteral(": «-1000»")},
      {{QStringLiteral("-5x")}, QStringLiteral("debe ser un número entero: «-5x»")},
      {{QStringLiteral("-$10")}, QStringLiteral("debe ser un número entero: «-$10»")},
      {{QStringLiteral("-")}, QStringLiteral("debe ser un número entero: «-»")},
      {{QStringLiteral("--csv=1"), QStringLiteral("10")},
       QStringLiteral("La opción --csv no lleva valor: «--csv=1»")},
      {{QStringLiteral("10"), QStringLiteral("--help=no")},
       QStringLiteral("La opción --help no lleva valor: «--help=no»")},
      {{QStringLiteral("--nada"), QStringLiteral("10")},
       QStringLiteral("Opción desconocida: «--nada»")},
      {{QStringLiteral("--nada=3"), QStringLiteral("10")},
       QStringLiteral("Opción desconocida: «--nada»")},
      {{QStringLiteral("-x"), QStringLiteral("10")}, QStringLiteral("Opción desconocida: «-x»")},
      {{QStringLiteral("-xyz"), QStringLiteral("10")},
       QStringLiteral("Opción desconocida: «-xyz»")},
      {{QStringLiteral("--hilos"), QStringLiteral("-3"), QStringLiteral("10")},
       QStringLiteral("El número de hilos debe estar entre 1 y 1024: «-3»")},
      {{QStringLiteral("--hilos"), QStringLiteral("0"), QStringLiteral("10")},
       QStringLiteral("El número de hilos debe estar entre 1 y 1024")},
      {{QStringLiteral("--hilos"), QStringLiteral("1025"), QStringLiteral("10")},
       QStringLiteral("El número de hilos debe estar entre 1 y 1024")},
      {{QStringLiteral("--hilos"), QStringLiteral("dos"), QStringLiteral("10")},
       QStringLiteral("El número de hilos debe ser un número entero")},
      {{QStringLiteral("10"), QStringLiteral("--hilos")},
       QStringLiteral("Falta el valor de --hilos")},
      {{QStringLiteral("10"), QStringLiteral("--curva")},
       QStringLiteral("Falta el valor de --curva")},
      {{QStringLiteral("--curva="), QStringLiteral("10")},
       QStringLiteral("Falta el valor de --curva")},
      {{QStringLiteral("--curva"), QStringLiteral("c.jpg"), QStringLiteral("10")},
       QStringLiteral("debe acabar en .svg o .png")},
  };
  for (const CasoError& c : casos) EsperaRechazo(c);
}

TEST(Errores, CurvaQueNoSePuedeEscribir) {
  QTemporaryDir carpeta;
  // Neither parent folder exists. The name ends in .png, so the refusal comes from the writing and
  // not from the check of the ending.
  const QString noExiste = carpeta.filePath(QStringLiteral("no/existe/c.png"));
  EsperaRechazo({{QStringLiteral("--curva"), noExiste, QStringLiteral("10")},
                 QStringLiteral("No se puede escribir el fichero de la curva")});
  // A folder where no one, not even root, can make a file.
  EsperaRechazo(
      {{QStringLiteral("--curva"), QStringLiteral("/proc/lanzil-curva.png"), QStringLiteral("10")},
       QStringLiteral("No se puede escribir el fichero de la curva")});
  // A folder whose name ends like a picture.
  const QString esCarpeta = carpeta.filePath(QStringLiteral("c.svg"));
  // Must succeed before the run: without this folder c.svg would be an ordinary name that can be
  // written, and the case would test nothing.
  ASSERT_TRUE(QDir().mkdir(esCarpeta));
  EsperaRechazo({{QStringLiteral("--curva"), esCarpeta, QStringLiteral("10")},
                 QStringLiteral("No se puede escribir el fichero de la curva")});
  // Only the folder made by the test may remain: the refused runs must not have created
  // "no/existe" or a picture.
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("c.svg")});
}

TEST(Errores, CarpetaSinPermisoDeEscritura) {
  // Root passes over permission bits, so the refusal expected below would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
  QTemporaryDir carpeta;
  // Mode 0500: the folder can be entered and listed, but no file can be made in it.
  QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::ExeOwner);
  EsperaRechazo(
      {{QStringLiteral("--curva"), carpeta.filePath(QStringLiteral("c.png")), QStringLiteral("10")},
       QStringLiteral("No se puede escribir el fichero de la curva")});
  EXPECT_TRUE(QDir(carpeta.path()).isEmpty());
  // Write permission comes back before the destructor of carpeta removes the folder, since
  // deleting a file left inside would need it.
  QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(Ayuda, AyudaYVersion) {
  for (const char* opcion : {"--help", "-h"}) {
    const Salida s = Ejecuta({QString::fromLatin1(opcion)});
    EXPECT_EQ(s.Codigo, 0);
    // The newline is part of the text, so the first line is checked whole.
    EXPECT_TRUE(s.Estandar.startsWith(QStringLiteral("Uso: lanzil-lote [opciones] N\n")));
    EXPECT_TRUE(s.Estandar.contains(QStringLiteral("--curva FICHERO")));
    EXPECT_TRUE(s.Estandar.contains(QStringLiteral("método delta")));
    EXPECT_TRUE(s.Errores.isEmpty());
  }
  // Help wins over anything else on the line, as users expect.
  EXPECT_EQ(Ejecuta({QStringLiteral("--help"), QStringLiteral("abc")}).Codigo, 0);
  // The table above has --nada refused with code 2; with -h after it the code must be 0, so an
  // unknown option may not end the reading of the line too early.
  EXPECT_EQ(Ejecuta({QStringLiteral("--nada"), QStringLiteral("-h")}).Codigo, 0);
  // The help gives the ranges of the two numbers.
  EXPECT_TRUE(
      Ejecuta({QStringLiteral("-h")}).Estandar.contains(QStringLiteral("(1 <= N <= 2147483647)")));
  for (const char* opcion : {"--version", "-v"}) {
    const Salida s = Ejecuta({QString::fromLatin1(opcion)});
    EXPECT_EQ(s.Codigo, 0);
    // LANZIL_VERSION is joined to its neighbours as a string literal, so the build must define it
    // with its quotes.
    EXPECT_EQ(s.Estandar, QStringLiteral("lanzil-lote " LANZIL_VERSION "\n"));
  }
}

}  // namespace
