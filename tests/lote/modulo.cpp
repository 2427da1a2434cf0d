// The drawing lives in a module that the program loads only for a picture: the
// program itself is linked to no Qt library, runs without its module, and
// refuses a picture before any throw when the module is missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "programa.h"

namespace {

QString Lee(const QString& Programa, const QStringList& Argumentos) {
  QProcess p;
  p.start(Programa, Argumentos);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

const QString Tres = QStringLiteral(
    "Número de Tiradas: 1000\nNúmero de Cortes: 651\nValor de PI actual:  "
    "3.07219662058196E+0000\n");

// What the dynamic loader maps for the program: the C and C++ run-times, no Qt,
// no search path of its own (the module is found from the program's place).
TEST(Modulo, ElProgramaNoEnlazaQt) {
  const QString dinamica =
      Lee(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(LANZIL_LOTE_PROGRAMA)});
  ASSERT_TRUE(dinamica.contains(QStringLiteral("(NEEDED)"))) << dinamica.toStdString();
  EXPECT_FALSE(dinamica.contains(QStringLiteral("Qt6"))) << dinamica.toStdString();
  EXPECT_FALSE(dinamica.contains(QStringLiteral("RPATH"))) << dinamica.toStdString();
  EXPECT_FALSE(dinamica.contains(QStringLiteral("RUNPATH"))) << dinamica.toStdString();
}

// A copy of the program with no module beside it counts as before, and refuses
// a picture of either kind before the work, leaving no file.
TEST(Modulo, SinElModulo) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const QString copia = carpeta.filePath(QStringLiteral("lanzil-lote"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(LANZIL_LOTE_PROGRAMA), copia));
  QProcess p;
  p.start(copia, {QStringLiteral("1000")});
  Salida s = Recoge(p);
  EXPECT_EQ(s.Codigo, 0);
  EXPECT_EQ(s.Estandar, Tres);
  EXPECT_TRUE(s.Errores.isEmpty()) << s.Errores.toStdString();

  const QString dibujo = carpeta.filePath(QStringLiteral("c.png"));
  for (const QStringList& a :
       {QStringList{QStringLiteral("1000")},
        QStringList{QStringLiteral("10"), QStringLiteral("--bloques"), QStringLiteral("100")}}) {
    QProcess q;
    q.start(copia, a + QStringList{QStringLiteral("--curva"), dibujo});
    s = Recoge(q);
    EXPECT_EQ(s.Codigo, 2);
    EXPECT_TRUE(s.Estandar.isEmpty()) << s.Estandar.toStdString();
    EXPECT_TRUE(s.Errores.startsWith(
        QStringLiteral("lanzil-lote: No se puede escribir el fichero de la curva «%1»: no se pudo "
                       "cargar el módulo de dibujo: ")
            .arg(dibujo)))
        << s.Errores.toStdString();
    // The module's path is named, so that the user knows what is missing.
    EXPECT_TRUE(s.Errores.contains(QStringLiteral("lanzil-lote-dibujo.so")));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("lanzil-lote")});
  }
}

// A module cut short (a copy or an install stopped part way) used to end the
// program by SIGBUS when loaded, before the run and with no word. It is refused
// as a missing one is: a message, code 2, no throw made, nothing written.
TEST(Modulo, ModuloCortado) {
  QTemporaryDir carpeta;
  const QString programa = QStringLiteral(LANZIL_LOTE_PROGRAMA);
  const QString copia = carpeta.filePath(QStringLiteral("bin/lanzil-lote"));
  const QString modulo = QDir(carpeta.filePath(QStringLiteral("bin")))
                             .filePath(QFileInfo(programa).dir().relativeFilePath(
                                 QStringLiteral(LANZIL_LOTE_MODULO)));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).path()) && QDir().mkpath(QFileInfo(modulo).path()));
  ASSERT_TRUE(QFile::copy(programa, copia));
  QFile entero(QStringLiteral(LANZIL_LOTE_MODULO));
  ASSERT_TRUE(entero.open(QIODevice::ReadOnly));
  const QByteArray bytes = entero.readAll();
  const QString dibujo = carpeta.filePath(QStringLiteral("c.png"));
  for (qsizetype largo : {qsizetype{0}, qsizetype{40}, qsizetype{1} << 10, qsizetype{10} << 10,
                          qsizetype{50} << 10, qsizetype{100} << 10, bytes.size() / 2,
                          bytes.size() - 1}) {
    QFile f(modulo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.left(largo));
    f.close();
    QProcess p;
    p.start(copia, {QStringLiteral("1000"), QStringLiteral("--curva"), dibujo});
    const Salida s = Recoge(p);
    EXPECT_EQ(s.Codigo, 2) << largo << " bytes";
    EXPECT_TRUE(s.Estandar.isEmpty()) << largo << " bytes";
    EXPECT_TRUE(s.Errores.contains(QStringLiteral("el módulo de dibujo")))
        << largo << " bytes: " << s.Errores.toStdString();
    EXPECT_FALSE(QFile::exists(dibujo)) << largo << " bytes";
  }
}

}  // namespace
