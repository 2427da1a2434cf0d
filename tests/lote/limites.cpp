// The system's limits on processes and on the stack, met while drawing: the
// picture is drawn, or a message says why and the code is 2; never a hang or a
// crash.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "dibujo.h"
#include "programa.h"

namespace {

constexpr uid_t Usuario = 64123;  // a spare uid, so that no other process counts against its limit

// An ordinary user's `ulimit -u 1` to `6`: the tool used to wait forever for
// threads that Qt's pool never made (3 of 3 runs at 1, most PNG runs at 3 to 5).
// Now a PNG is drawn on one thread of the pool once the system has shown it can
// make one, or refused at once where it cannot; an SVG needs none.
TEST(Limites, PocosProcesos) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as a spare user (the limit spares root)";
  const ProgramaParaTodos programa;
  if (programa.Vacia()) GTEST_SKIP() << programa.Motivo.toStdString();
  QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
  ASSERT_EQ(chmod(QFile::encodeName(carpeta.path()).constData(), 0777), 0);
  int dibujados = 0;
  for (rlim_t procesos : {1, 2, 3, 4, 6})
    for (const char* nombre : {"a.png", "a.svg"}) {
      const QString curva = carpeta.filePath(QString::fromLatin1(nombre));
      QProcess p;
      p.setChildProcessModifier([procesos] {
        if (setgroups(0, nullptr) != 0 || setgid(Usuario) != 0 || setuid(Usuario) != 0) _exit(99);
        const rlimit limite{procesos, procesos};
        setrlimit(RLIMIT_NPROC, &limite);
      });
      p.start(programa.Programa,
              {QStringLiteral("1000000"), QStringLiteral("--hilos"), QStringLiteral("1"),
               QStringLiteral("--curva"), curva});
      const bool acabo = p.waitForFinished(60000);
      if (!acabo) p.kill();
      const Salida s = Recoge(p);
      const std::string caso = "ulimit -u " + std::to_string(procesos) + ", " + nombre;
      ASSERT_TRUE(acabo) << caso << ": still running after 60 s";
      ASSERT_NE(s.Codigo, 99) << caso;
      EXPECT_TRUE(s.Estandar.startsWith(QStringLiteral("Número de Tiradas: 1000000\n"))) << caso;
      if (s.Codigo == 0) {
        ++dibujados;
        if (curva.endsWith(QStringLiteral(".png"))) {
          EXPECT_EQ(QImage(curva).size(), TamanoCurva) << caso;
        }
      } else {
        EXPECT_EQ(s.Codigo, 2) << caso;
        EXPECT_TRUE(s.Errores.contains(QStringLiteral("no se pudo dibujar")))
            << caso << ": " << s.Errores.toStdString();
        EXPECT_FALSE(QFile::exists(curva)) << caso;
      }
      // An SVG needs no thread at all.
      if (curva.endsWith(QStringLiteral(".svg"))) {
        EXPECT_EQ(s.Codigo, 0) << caso << ": " << s.Errores.toStdString();
      }
      QFile::remove(curva);
    }
  EXPECT_GE(dibujados, 8);
}

// A small stack (ulimit -s 16 to 68): the parent used to crash with SIGSEGV
// after the figures (a 64 KiB buffer on its stack), and the child's drawing did
// too. Now the picture is drawn on a stack of its own; below some 24 KiB the
// tool may not even reach its run, and says that the stack is too small. At
// 16 KiB clang-16's build dies before any code of ours runs, so the cases start
// at 24 KiB.
TEST(Limites, PilaPequena) {
  for (rlim_t kib : {24, 32, 48, 64, 68, 96})
    for (const char* nombre : {"p.png", "p.svg"}) {
      QTemporaryDir carpeta;
      const QString curva = carpeta.filePath(QString::fromLatin1(nombre));
      const Salida s = Ejecuta({QStringLiteral("1000"), QStringLiteral("--curva"), curva}, [kib] {
        const rlimit pila{kib << 10, kib << 10};
        setrlimit(RLIMIT_STACK, &pila);
      });
      const std::string caso = std::to_string(kib) + " KiB, " + nombre;
      // At the very least the tool says that the stack is too small, never a crash.
      if (kib < 32 && s.Codigo == 2) {
        EXPECT_TRUE(s.Errores.contains(QStringLiteral("la pila no basta"))) << caso;
        continue;
      }
      EXPECT_EQ(s.Codigo, 0) << caso << ": " << s.Errores.toStdString();
      EXPECT_TRUE(s.Estandar.startsWith(QStringLiteral("Número de Tiradas: 1000\n"))) << caso;
      EXPECT_GT(QFileInfo(curva).size(), 1000) << caso;
    }
}

// Without XDG_RUNTIME_DIR, Qt used to make /tmp/runtime-$USER (under TMPDIR)
// for the picture and leave it there. Nothing is left that was not asked for.
TEST(Limites, NadaSinPedirEnLaCarpetaTemporal) {
  QTemporaryDir temporal, destino;
  for (const char* nombre : {"r.svg", "r.png"}) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
    const Salida s = Ejecuta(
        {QStringLiteral("1000"), QStringLiteral("--curva"), destino.filePath(QString::fromLatin1(nombre))},
        nullptr, entorno);
    EXPECT_EQ(s.Codigo, 0) << nombre << ": " << s.Errores.toStdString();
    EXPECT_EQ(QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList())
        << nombre;
  }
}

// The same for the window, on the offscreen platform: started, left to run a
// moment, then ended.
TEST(Limites, NadaSinPedirEnLaCarpetaTemporalDeLaVentana) {
  QTemporaryDir temporal;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess p;
  p.setProcessEnvironment(entorno);
  p.start(QStringLiteral(LANZIL_VENTANA_PROGRAMA), {});
  ASSERT_TRUE(p.waitForStarted());
  EXPECT_FALSE(p.waitForFinished(1500)) << "the window ended by itself";
  p.terminate();
  p.waitForFinished();
  EXPECT_EQ(QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
}

}  // namespace
