// Every signal that ends the tool leaves what INT, TERM and HUP leave: no
// temporary file, the old picture as it was, 128 plus the signal's number; and
// a signal once the picture is in place no longer says "interrupted".
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "dibujo.h"
#include "programa.h"

namespace {

QString Guion(const char* Texto, const QStringList& Argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  // A shell cannot trap a signal that was ignored when it started.
  p.setChildProcessModifier([] { signal(SIGPIPE, SIG_DFL); });
  p.start(QStringLiteral("bash"),
          QStringList{QStringLiteral("-c"), QString::fromUtf8(Texto), QStringLiteral("bash"),
                      QStringLiteral(LANZIL_LOTE_PROGRAMA)} +
              Argumentos);
  if (!p.waitForFinished(120000)) p.kill();
  p.waitForFinished();
  return QString::fromUtf8(p.readAll());
}

// Where no unnamed temporary file can be made (/proc/self/fd hidden), the named
// one beside the target goes on SIGQUIT, SIGUSR1, SIGALRM and the rest as it goes
// on SIGINT; they used to leave it behind in most runs.
TEST(Senales, TodasLasQueTerminanLimpian) {
  if (QProcess::execute(QStringLiteral("unshare"),
                        {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
    GTEST_SKIP() << "cannot make a mount namespace here (needs root or user namespaces)";
  // Job control on, so that the job does not start with SIGINT and SIGQUIT
  // ignored, as a shell's background jobs otherwise do.
  const char* guion =
      "set -m\n"
      "printf vieja > \"$2/c.png\"\n"
      "LANZIL_SIN_VECTORES=1 unshare -m sh -c 'mount -t tmpfs lanzil /proc/$$/fd || exit 99\n"
      "  exec \"$0\" --hilos 1 2147483647 --curva \"$1\" >/dev/null 2>&1' \"$1\" \"$2/c.png\" &\n"
      "programa=$!\n"
      "for i in $(seq 2000); do [ \"$(ls \"$2\" | wc -l)\" -gt 1 ] && break; sleep 0.005; done\n"
      "kill -\"$3\" $programa\n"
      "wait $programa 2>/dev/null\n"
      "echo \"codigo=$?\"\n"
      "ls \"$2\"\n"
      "head -c 16 \"$2/c.png\"\n";
  for (int senal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,
                    SIGRTMIN + 3, SIGRTMAX, SIGINT})
    for (int vez = 0; vez < 2; ++vez) {
      QTemporaryDir carpeta;
      const QString dice = Guion(guion, {carpeta.path(), QString::number(senal)});
      if (dice.startsWith(QStringLiteral("codigo=99\n"))) GTEST_SKIP() << "cannot hide /proc/self/fd";
      EXPECT_EQ(dice.toStdString(), "codigo=" + std::to_string(128 + senal) + "\nc.png\nvieja")
          << "signal " << senal;
    }
}

// strace delivers a SIGHUP at a chosen system call of the tool's. At the rename
// or link that puts the picture in place, the interrupts are held and the signal
// waits: it used to end the tool with 129 once the picture was already new. Now
// the new picture and code 0 agree; at the fsync before it, the old picture and
// 129 agree.
TEST(Senales, LaSalidaDiceLoQueQueda) {
  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (strace.isEmpty()) GTEST_SKIP() << "no strace";
  {
    QProcess prueba;
    prueba.start(strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
    if (Recoge(prueba).Codigo != 0) GTEST_SKIP() << "strace cannot trace here (ptrace refused)";
  }
  const struct {
    const char* Llamada;
    bool Vieja;
    int Codigo;
  } casos[] = {
      {"rename", true, 0},
      {"linkat", false, 0},
      {"fsync", true, 128 + SIGHUP},
      {"fsync", false, 128 + SIGHUP},
  };
  for (const auto& c : casos) {
    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
    if (c.Vieja) {
      QFile f(nombre);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("vieja");
    }
    const QString llamada = QString::fromLatin1(c.Llamada);
    QProcess p;
    p.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                     QStringLiteral("-e"), QStringLiteral("trace=") + llamada, QStringLiteral("-e"),
                     QStringLiteral("inject=%1:signal=SIGHUP:when=1").arg(llamada),
                     QStringLiteral(LANZIL_LOTE_PROGRAMA), QStringLiteral("1000"),
                     QStringLiteral("--curva"), nombre});
    const Salida s = Recoge(p);
    const std::string caso = std::string(c.Llamada) + (c.Vieja ? " over an old file" : "");
    EXPECT_EQ(s.Codigo, c.Codigo) << caso << ": " << s.Errores.toStdString();
    QFile f(nombre);
    const QByteArray queda = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (c.Codigo == 0) {
      EXPECT_EQ(QImage::fromData(queda).size(), TamanoCurva) << caso;
    } else {
      EXPECT_EQ(queda, c.Vieja ? QByteArray("vieja") : QByteArray()) << caso;
    }
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).size(),
              c.Vieja || c.Codigo == 0 ? 1 : 0)
        << caso;
  }
}

// The example that the help gives for code 141 must show it: the one it gave
// (`lanzil-lote 1000 --csv | head -1`) ended with 0 every time, its output
// fitting in the pipe.
TEST(Senales, ElEjemploDel141) {
  const QString ayuda = Ejecuta({QStringLiteral("--help")}).Estandar.simplified();
  const qsizetype donde = ayuda.indexOf(QStringLiteral(" 141 "));
  ASSERT_GE(donde, 0) << ayuda.toStdString();
  const qsizetype abre = ayuda.indexOf(QStringLiteral("«"), donde);
  const qsizetype cierra = ayuda.indexOf(QStringLiteral("»"), abre);
  ASSERT_TRUE(abre > 0 && cierra > abre);
  QString orden = ayuda.mid(abre + 1, cierra - abre - 1);
  ASSERT_TRUE(orden.startsWith(QStringLiteral("lanzil-lote "))) << orden.toStdString();
  orden.replace(0, 11, QStringLiteral("\"$1\""));
  const QByteArray guion = (QStringLiteral("trap - PIPE\nfor i in 1 2 3 4 5 6 7 8; do\n  ") + orden +
                            QStringLiteral(" >/dev/null\n  echo \"${PIPESTATUS[0]}\"\ndone\n"))
                               .toUtf8();
  EXPECT_EQ(Guion(guion.constData(), {}).toStdString(), "141\n141\n141\n141\n141\n141\n141\n141\n")
      << orden.toStdString();
}

}  // namespace
