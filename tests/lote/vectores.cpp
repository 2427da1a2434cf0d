// lanzil-lote gives the same figures on the vector paths as on the portable one,
// which LANZIL_SIN_VECTORES=1 forces.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "programa.h"

namespace {

// A null SinVectores takes the variable out of the child's environment, even if the tests
// themselves run with it set; any other string is handed on as its value.
Salida EjecutaCon(const QStringList& Argumentos, const QString& SinVectores) {
  QProcess proceso;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  if (SinVectores.isNull())
    entorno.remove(QStringLiteral("LANZIL_SIN_VECTORES"));
  else
    entorno.insert(QStringLiteral("LANZIL_SIN_VECTORES"), SinVectores);
  proceso.setProcessEnvironment(entorno);
  proceso.start(QStringLiteral(LANZIL_LOTE_PROGRAMA), Argumentos);
  proceso.waitForFinished(120000);
  Salida s;
  // A tool ended by a signal has no exit code of its own; -1 cannot be taken for success.
  s.Codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
  s.Estandar = QString::fromUtf8(proceso.readAllStandardOutput());
  s.Errores = QString::fromUtf8(proceso.readAllStandardError());
  return s;
}

TEST(SinVectores, MismasCifras) {
  // All but 1000 are odd, so no even block size divides them: 33554467 is 2^25 + 35.
  for (const char* n : {"1", "17", "1000", "65537", "1000003", "33554467"}) {
    const QStringList argumentos{QString::fromLatin1(n), QStringLiteral("--csv")};
    const Salida vectores = EjecutaCon(argumentos, QString());
    const Salida escalar = EjecutaCon(argumentos, QStringLiteral("1"));
    // Checked before the figures, since two failed runs with empty outputs would compare equal.
    ASSERT_EQ(vectores.Codigo, 0) << n << ": " << vectores.Errores.toStdString();
    ASSERT_EQ(escalar.Codigo, 0) << n << ": " << escalar.Errores.toStdString();
    EXPECT_EQ(vectores.Estandar, escalar.Estandar) << n;
    EXPECT_EQ(EjecutaCon(argumentos, QStringLiteral("0")).Estandar, vectores.Estandar) << n;
  }
  // The figures from start-up that the throw's own tests know.
  const Salida millon = EjecutaCon({QStringLiteral("1000000")}, QStringLiteral("1"));
  // A fixed count catches an error that both paths share, which comparing them cannot.
  EXPECT_EQ(Linea(millon.Estandar, 1), QStringLiteral("Número de Cortes: 636823"));
}

}  // namespace
