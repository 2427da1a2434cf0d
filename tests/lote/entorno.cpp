// A hostile environment around the tool: broken pipes, limits on file size and
// memory, file names that are not UTF-8. Whatever it meets, the figures are
// printed when made, the picture is whole or the old file is kept, and nothing
// of the tool's is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "dibujo.h"
#include "programa.h"
#include "visible.h"

namespace {

QStringList Contenido(const QString& Carpeta) {
  return QDir(Carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                 QDir::Name);
}

// Runs a bash script with the program as $1 and Argumentos after it; gives
// what it printed, standard error included.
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

// Standard error a pipe that no one reads, SIGPIPE at its default, while the
// note on the threads that the system refused is written and a picture waits
// for its file: the note is lost, nothing else.
TEST(Entorno, SalidaDeErroresRota) {
  const Salida referencia = Ejecuta({QStringLiteral("1000003")});
  ASSERT_EQ(referencia.Codigo, 0);
  for (const char* nombre : {"curva.svg", "curva.png"}) {
    QTemporaryDir carpeta;
    const QString curva = carpeta.filePath(QString::fromLatin1(nombre));
    int tubo[2];
    ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
    close(tubo[0]);
    const int escritura = tubo[1];
    // A stack of 4 GiB never fits in 2000 MiB: no worker is made.
    const Salida s = Ejecuta({QStringLiteral("--hilos"), QStringLiteral("4"),
                              QStringLiteral("--curva"), curva, QStringLiteral("1000003")},
                             [escritura] {
                               signal(SIGPIPE, SIG_DFL);
                               dup2(escritura, STDERR_FILENO);
                               constexpr rlim_t MiB = 1 << 20;
                               const rlimit pila{4096 * MiB, 4096 * MiB};
                               const rlimit memoria{2000 * MiB, 2000 * MiB};
                               setrlimit(RLIMIT_STACK, &pila);
                               setrlimit(RLIMIT_AS, &memoria);
                             });
    close(escritura);
    EXPECT_EQ(s.Codigo, 0) << nombre;
    EXPECT_EQ(s.Estandar.toStdString(), referencia.Estandar.toStdString()) << nombre;
    EXPECT_EQ(Contenido(carpeta.path()).join(' ').toStdString(), nombre);
    if (curva.endsWith(QStringLiteral(".png"))) {
      EXPECT_EQ(QImage(curva).size(), TamanoCurva);
    }
  }
}

// `lanzil-lote ... --csv | head -1` in a shell that leaves SIGPIPE at its
// default: the tool ends as the shell's other commands end there, by the signal
// (141), without a word, and only once its picture is in place; with SIGPIPE
// ignored, the write fails and the code is 1. The help tells both codes.
TEST(Entorno, TuberiaRotaComoEnLaShell) {
  const char* guion =
      "trap \"$2\" PIPE\n"
      "\"$1\" 10 --bloques 300000 --csv --curva \"$3\" 2>\"$3.err\" | head -1\n"
      "echo \"codigo=${PIPESTATUS[0]}\"\n"
      "echo \"errores=$(cat \"$3.err\")\"\n"
      "rm \"$3.err\"\n";
  for (const char* trampa : {"-", ""}) {
    QTemporaryDir carpeta;
    const QString curva = carpeta.filePath(QStringLiteral("histograma.svg"));
    const QString dice = Guion(guion, {QString::fromLatin1(trampa), curva});
    const bool porDefecto = *trampa != '\0';
    EXPECT_TRUE(dice.startsWith(QStringLiteral("Número de Tiradas: 3000000\n")))
        << dice.toStdString();
    EXPECT_TRUE(
        dice.contains(porDefecto ? QStringLiteral("codigo=141\n") : QStringLiteral("codigo=1\n")))
        << dice.toStdString();
    EXPECT_TRUE(dice.contains(porDefecto ? QStringLiteral("errores=\n")
                                         : QStringLiteral("nadie lee ya la tubería")))
        << dice.toStdString();
    EXPECT_EQ(Contenido(carpeta.path()).join(' ').toStdString(), "histograma.svg");
    EXPECT_GT(QFileInfo(curva).size(), 1000);
  }
  const QString ayuda = Ejecuta({QStringLiteral("--help")}).Estandar;
  EXPECT_TRUE(
      ayuda.contains(QStringLiteral("  141       la salida estándar es una tubería que "
                                    "ya nadie lee")))
      << ayuda.toStdString();
}

// A limit on file size, below the picture's (ulimit -f 16): the write fails and
// is told, the figures are printed, the old file stays, nothing else is left.
// SIGXFSZ used to end the tool there, with its temporary file left behind.
TEST(Entorno, LimiteDeTamanoDeFichero) {
  const Salida referencia = Ejecuta({QStringLiteral("1000000")});
  ASSERT_EQ(referencia.Codigo, 0);
  for (const char* nombre : {"t.svg", "t.png"})
    for (bool vieja : {true, false}) {
      QTemporaryDir carpeta;
      const QString curva = carpeta.filePath(QString::fromLatin1(nombre));
      if (vieja) {
        QFile f(curva);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vieja");
      }
      const Salida s = Ejecuta({QStringLiteral("1000000"), QStringLiteral("--curva"), curva}, [] {
        const rlimit tamano{16 << 10, 16 << 10};
        setrlimit(RLIMIT_FSIZE, &tamano);
      });
      const std::string caso = std::string(nombre) + (vieja ? " over an old file" : "");
      EXPECT_EQ(s.Codigo, 2) << caso;
      EXPECT_EQ(s.Estandar.toStdString(), referencia.Estandar.toStdString()) << caso;
      EXPECT_TRUE(
          s.Errores.contains(QStringLiteral("«%1»: el fichero sería demasiado grande").arg(curva)))
          << caso << ": " << s.Errores.toStdString();
      EXPECT_EQ(Contenido(carpeta.path()).join(' ').toStdString(), vieja ? nombre : "") << caso;
      if (vieja) {
        QFile f(curva);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("vieja")) << caso;
      }
    }
}

// Memory short while drawing: a sweep of address-space limits from one under
// which the drawing module cannot even load to one where the picture is drawn.
// Whatever the drawing meets on the way (an allocation failure, a thread that
// cannot be made, a library's crash), the figures are out first, the tool ends
// with code 0 and the picture or code 2 and a message, and nothing is left. It
// used to abort (134) or crash in fontconfig (139), figures lost.
TEST(Entorno, SinMemoriaAlDibujar) {
  const Salida referencia = Ejecuta({QStringLiteral("1000000")});
  ASSERT_EQ(referencia.Codigo, 0);
  int fallosAlDibujar = 0, dibujos = 0;
  for (rlim_t kib = 60000; kib <= 140000; kib += 4000)
    for (const char* nombre : {"w.svg", "w.png"}) {
      QTemporaryDir carpeta;
      const QString curva = carpeta.filePath(QString::fromLatin1(nombre));
      const Salida s = Ejecuta({QStringLiteral("1000000"), QStringLiteral("--hilos"),
                                QStringLiteral("1"), QStringLiteral("--curva"), curva},
                               [kib] {
                                 const rlimit memoria{kib << 10, kib << 10};
                                 setrlimit(RLIMIT_AS, &memoria);
                                 // Every other limit, a caller that ignores SIGCHLD, as
                                 // some services do: the system would reap the drawing
                                 // child before its end is known.
                                 if (kib / 4000 % 2) signal(SIGCHLD, SIG_IGN);
                               });
      const std::string caso = std::to_string(kib) + " KiB, " + nombre + ": ";
      ASSERT_NE(s.Codigo, -1) << caso << "died of a signal";
      if (s.Codigo == 0) {
        ++dibujos;
        EXPECT_EQ(s.Estandar.toStdString(), referencia.Estandar.toStdString()) << caso;
        EXPECT_EQ(Contenido(carpeta.path()).join(' ').toStdString(), nombre) << caso;
        // Whole, not cut short where a child died.
        QFile f(curva);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caso;
        const QByteArray datos = f.readAll();
        if (curva.endsWith(QStringLiteral(".svg"))) {
          EXPECT_TRUE(datos.trimmed().endsWith("</svg>")) << caso;
        } else {
          EXPECT_EQ(QImage::fromData(datos).size(), TamanoCurva) << caso;
        }
        continue;
      }
      EXPECT_EQ(s.Codigo, 2) << caso << s.Errores.toStdString();
      EXPECT_TRUE(s.Errores.contains(
          QStringLiteral("No se puede escribir el fichero de la curva «%1»").arg(curva)))
          << caso << s.Errores.toStdString();
      // Memory is what ran out, and the message says so, not "la señal 11"; and
      // only the tool speaks (fontconfig printed up to a thousand lines here).
      EXPECT_FALSE(s.Errores.contains(QStringLiteral("señal"))) << caso << s.Errores.toStdString();
      for (const QString& linea : s.Errores.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(linea.startsWith(QStringLiteral("lanzil-lote: ")) ||
                    linea.startsWith(QStringLiteral("Prueba «lanzil-lote --help»")))
            << caso << linea.toStdString();
      EXPECT_TRUE(Contenido(carpeta.path()).isEmpty()) << caso;
      // Refused before the run (the module did not load), or drawn after it.
      if (!s.Estandar.isEmpty()) {
        ++fallosAlDibujar;
        EXPECT_EQ(s.Estandar.toStdString(), referencia.Estandar.toStdString()) << caso;
      }
    }
  EXPECT_GT(fallosAlDibujar, 0) << "no limit let the run be made and not the picture";
  EXPECT_GT(dibujos, 0) << "no limit let the picture be drawn";
}

// A fault during the run (SIGSEGV or SIGABRT, as a library's crash would raise)
// where the temporary file has a name (/proc/self/fd hidden, so that none can be
// made unnamed): the file goes, the old one stays, and the process dies of that
// same signal.
TEST(Entorno, FalloSinRestos) {
  const char* guion =
      "printf vieja > \"$2/c.svg\"\n"
      "LANZIL_SIN_VECTORES=1 unshare -m sh -c 'mount -t tmpfs lanzil /proc/$$/fd || exit 99\n"
      "  exec \"$0\" --hilos 1 2147483647 --curva \"$1\" >/dev/null 2>&1' \"$1\" \"$2/c.svg\" &\n"
      "programa=$!\n"
      "for i in $(seq 2000); do [ \"$(ls \"$2\" | wc -l)\" -gt 1 ] && break; sleep 0.005; done\n"
      "kill -\"$3\" $programa\n"
      "wait $programa 2>/dev/null\n"
      "echo \"codigo=$?\"\n"
      "ls \"$2\"\n"
      "cat \"$2/c.svg\"\n";
  if (QProcess::execute(QStringLiteral("unshare"),
                        {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
    GTEST_SKIP() << "cannot make a mount namespace here (needs root or user namespaces)";
  for (int senal : {SIGSEGV, SIGABRT, SIGBUS}) {
    QTemporaryDir carpeta;
    const QString dice = Guion(guion, {carpeta.path(), QString::number(senal)});
    if (dice.startsWith(QStringLiteral("codigo=99\n"))) GTEST_SKIP() << "cannot hide /proc/self/fd";
    EXPECT_EQ(dice.toStdString(), "codigo=" + std::to_string(128 + senal) + "\nc.svg\nvieja")
        << senal;
  }
}

// File names are bytes: one that is not UTF-8 is written under the very bytes
// given, not under a re-encoding that names another file (which the tool used
// to overwrite), and a message shows it visibly.
TEST(Entorno, NombresQueNoSonUtf8) {
  QTemporaryDir carpeta;
  const char* guion =
      "cd \"$2\" || exit 99\n"
      "printf otro > $'caf\\xef\\xbf\\xbd.svg'\n"
      "\"$1\" 100 --curva $'caf\\xe9.svg' >/dev/null; echo \"codigo=$?\"\n"
      "head -c 5 $'caf\\xe9.svg'; echo\n"
      "cat $'caf\\xef\\xbf\\xbd.svg'; echo\n"
      "ls | wc -l\n"
      "\"$1\" 100 --curva $'no\\xe9/x\\n.svg'; echo \"codigo=$?\"\n"
      "\"$1\" $'1\\xff'; echo \"codigo=$?\"\n";
  const QString dice = Guion(guion, {carpeta.path()});
  const QString esperado = QStringLiteral(
      "codigo=0\n"
      "<?xml\n"
      "otro\n"
      "2\n"
      "lanzil-lote: No se puede escribir el fichero de la curva «no\\xE9/x\\n.svg»: la carpeta no "
      "existe\n"
      "Prueba «lanzil-lote --help» para ver el uso.\n"
      "codigo=2\n"
      "lanzil-lote: El número de tiradas debe ser un número entero: «1\\xFF»\n"
      "Prueba «lanzil-lote --help» para ver el uso.\n"
      "codigo=2\n");
  EXPECT_EQ(dice.toStdString(), esperado.toStdString());
}

TEST(Entorno, TextoVisible) {
  const struct {
    std::string_view Texto, Visible;
  } casos[] = {
      {"curva.svg", "curva.svg"},
      {"café π €😀.svg", "café π €😀.svg"},
      {"caf\xe9.svg", "caf\\xE9.svg"},
      {"a\\xE9", "a\\\\xE9"},  // typed as it reads, backslash and all
      {"a\nb\tc\rd\x1b[31m\x7f", "a\\nb\\tc\\rd\\x1B[31m\\x7F"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"\xc2\x85", "\\u0085"},                       // a C1 control
      {"\xc0\xaf", "\\xC0\\xAF"},                    // an overlong "/"
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xe2\x82", "\\xE2\\x82"},                    // cut short at the end
      {"\xe2\x82x", "\\xE2\\x82x"},                  // cut short before a letter
  };
  for (const auto& c : casos) EXPECT_EQ(TextoVisible(c.Texto), c.Visible) << c.Texto;
}

}  // namespace
