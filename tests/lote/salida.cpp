// Standard output that cannot take what the program writes: the loss is
// reported and the exit code says so, whatever was being written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "programa.h"

namespace {

struct Destino {
  const char* Nombre;
  const char* Causa;  // as the message gives it
};

// Runs the program with its standard output made unwritable in the given way.
Salida EjecutaSin(const Destino& d, const QStringList& Argumentos) {
  const QString nombre = QString::fromLatin1(d.Nombre);
  if (nombre == QStringLiteral("lleno"))
    return Ejecuta(Argumentos, [] {
      const int lleno = open("/dev/full", O_WRONLY);
      dup2(lleno, STDOUT_FILENO);
    });
  if (nombre == QStringLiteral("cerrado")) return Ejecuta(Argumentos, [] { close(STDOUT_FILENO); });
  // A pipe whose reader has gone, with SIGPIPE ignored as some shells and
  // services leave it: the writes fail instead of ending the process.
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return {};
  close(tubo[0]);
  const int escritura = tubo[1];
  Salida s = Ejecuta(Argumentos, [escritura] {
    signal(SIGPIPE, SIG_IGN);
    dup2(escritura, STDOUT_FILENO);
  });
  close(escritura);
  return s;
}

TEST(SalidaEstandar, NoSePuedeEscribir) {
  const Destino destinos[] = {
      {"lleno", "no queda sitio en el disco"},
      {"cerrado", "está cerrada"},
      {"tubo", "nadie lee ya la tubería"},
  };
  const QStringList argumentos[] = {
      {QStringLiteral("1000")},
      {QStringLiteral("1000"), QStringLiteral("--csv")},
      {QStringLiteral("--help")},
      {QStringLiteral("--version")},
  };
  for (const Destino& d : destinos)
    for (const QStringList& a : argumentos) {
      const std::string caso = d.Nombre + std::string(": ") + a.join(' ').toStdString();
      const Salida s = EjecutaSin(d, a);
      EXPECT_EQ(s.Codigo, 1) << caso;
      EXPECT_EQ(s.Errores, QStringLiteral("lanzil-lote: No se puede escribir en la salida "
                                          "estándar: %1\n")
                               .arg(QString::fromUtf8(d.Causa)))
          << caso;
    }
}

// The rows of many experiments once the output is lost: the tool stops at the
// first failed write, where it used to make every row of 2^31 experiments (more
// than an hour) and only then say so.
TEST(SalidaEstandar, SeParaEnLaPrimeraEscrituraFallida) {
  const QStringList argumentos = {QStringLiteral("1"), QStringLiteral("--bloques"),
                                  QStringLiteral("2147483647"), QStringLiteral("--csv")};
  for (const Destino& d : {Destino{"lleno", "no queda sitio en el disco"},
                           Destino{"tubo", "nadie lee ya la tubería"}}) {
    const Salida s = EjecutaSin(d, argumentos);
    EXPECT_EQ(s.Codigo, 1) << d.Nombre;
    EXPECT_EQ(s.Errores, QStringLiteral("lanzil-lote: No se puede escribir en la salida "
                                        "estándar: %1\n")
                             .arg(QString::fromUtf8(d.Causa)))
        << d.Nombre;
  }
  // `| head -1` with SIGPIPE at its default: 141 as soon as head has gone.
  QProcess p;
  p.setChildProcessModifier([] { signal(SIGPIPE, SIG_DFL); });
  p.start(QStringLiteral("bash"),
          {QStringLiteral("-c"),
           QStringLiteral("trap - PIPE; \"$1\" 1 --bloques 2147483647 --csv | head -1; "
                          "echo \"${PIPESTATUS[0]}\""),
           QStringLiteral("bash"), QStringLiteral(LANZIL_LOTE_PROGRAMA)});
  const Salida s = Recoge(p);
  EXPECT_EQ(s.Estandar, QStringLiteral("Número de Tiradas: 2147483647\n141\n"));
}

}  // namespace
