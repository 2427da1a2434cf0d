// The picture's file: refused before any throw when it cannot be written, and
// otherwise replaced whole or not at all, even on a full disk or an interrupt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "dibujo.h"
#include "programa.h"

namespace {

const QString NoSePuede = QStringLiteral("No se puede escribir el fichero de la curva");

QStringList Contenido(const QString& Carpeta) {
  return QDir(Carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                 QDir::Name);
}

void Escribe(const QString& Nombre, const QByteArray& Datos) {
  QFile f(Nombre);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Datos);
}

QByteArray Lee(const QString& Nombre) {
  QFile f(Nombre);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Refused before the run: a message, code 2, not even the three lines.
void EsperaRechazo(const Salida& s, const QString& Causa, const std::string& Caso) {
  EXPECT_EQ(s.Codigo, 2) << Caso;
  EXPECT_TRUE(s.Estandar.isEmpty()) << Caso << ": the run was made";
  EXPECT_TRUE(s.Errores.contains(NoSePuede)) << Caso << ": " << s.Errores.toStdString();
  EXPECT_TRUE(s.Errores.contains(Causa)) << Caso << ": " << s.Errores.toStdString();
}

// What exists and is not a regular file is left as it is, even behind a link.
TEST(Destino, SoloSustituyeFicherosNormales) {
  QTemporaryDir carpeta;
  const QString fifo = carpeta.filePath(QStringLiteral("tubo.svg"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QStringList casos = {fifo};
  ASSERT_TRUE(QFile::link(fifo, carpeta.filePath(QStringLiteral("a-tubo.png"))));
  casos << carpeta.filePath(QStringLiteral("a-tubo.png"));
  // A device of our own, the null device's numbers, in place of the real one.
  const QString dispositivo = carpeta.filePath(QStringLiteral("nulo.png"));
  if (mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    ASSERT_TRUE(QFile::link(dispositivo, carpeta.filePath(QStringLiteral("a-nulo.svg"))));
    casos << dispositivo << carpeta.filePath(QStringLiteral("a-nulo.svg"));
  }
  const QStringList antes = Contenido(carpeta.path());
  for (const QString& nombre : casos) {
    EsperaRechazo(Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")}),
                  QStringLiteral("ya existe y no es un fichero normal"), nombre.toStdString());
    EXPECT_EQ(Contenido(carpeta.path()), antes) << nombre.toStdString();
  }
  struct stat datos {};
  ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &datos), 0);
  EXPECT_TRUE(S_ISFIFO(datos.st_mode));
  if (casos.size() > 2) {
    ASSERT_EQ(stat(QFile::encodeName(dispositivo).constData(), &datos), 0);
    EXPECT_TRUE(S_ISCHR(datos.st_mode));
  } else {
    GTEST_SKIP() << "cannot make a device node here (not root): the FIFOs were checked";
  }
}

// A link to a regular file writes that file, and the link stays.
TEST(Destino, AtraviesaEnlaces) {
  QTemporaryDir carpeta;
  const QString real = carpeta.filePath(QStringLiteral("real.png"));
  const QString enlace = carpeta.filePath(QStringLiteral("enlace.png"));
  Escribe(real, "vieja");
  ASSERT_TRUE(QFile::link(real, enlace));
  ASSERT_EQ(Ejecuta({QStringLiteral("--curva"), enlace, QStringLiteral("10")}).Codigo, 0);
  EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(QImage(real).size(), TamanoCurva);
  EXPECT_EQ(Contenido(carpeta.path()),
            (QStringList{QStringLiteral("enlace.png"), QStringLiteral("real.png")}));
}

// Names that only the final write would have found wanting.
TEST(Destino, ElNombreMismoSeCompruebaAntes) {
  QTemporaryDir carpeta;
  const QString largo = carpeta.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".png"));
  EsperaRechazo(Ejecuta({QStringLiteral("--curva"), largo, QStringLiteral("10")}),
                QStringLiteral("el nombre es demasiado largo"), "300 characters");
  EXPECT_TRUE(Contenido(carpeta.path()).isEmpty());
}

// Another user's file in a folder with the sticky bit, as in /tmp: only its
// owner may replace it. Run as "nobody" against a file of root's.
TEST(Destino, FicheroAjenoEnCarpetaProtegida) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the program as another user";
  QTemporaryDir base(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
  ASSERT_TRUE(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ExeOther |
                                                     QFile::ReadOther));
  const QString pegajosa = base.filePath(QStringLiteral("comun"));
  ASSERT_TRUE(QDir().mkdir(pegajosa));
  ASSERT_EQ(chmod(QFile::encodeName(pegajosa).constData(), 01777), 0);
  const QString ajeno = pegajosa + QStringLiteral("/curva.png");
  Escribe(ajeno, "de root");
  ASSERT_EQ(chmod(QFile::encodeName(ajeno).constData(), 0666), 0);

  const ProgramaParaTodos programa;
  if (programa.Vacia()) GTEST_SKIP() << programa.Motivo.toStdString();
  const Salida s = Ejecuta({QStringLiteral("--curva"), ajeno, QStringLiteral("10")}, ComoNadie,
                           std::nullopt, programa.Programa);
  EsperaRechazo(s, QStringLiteral("es de otro usuario"), "sticky folder");
  EXPECT_EQ(Lee(ajeno), QByteArray("de root"));
  EXPECT_EQ(Contenido(pegajosa), QStringList{QStringLiteral("curva.png")});
}

// A platform asked for in the environment, with no display to reach: the
// program draws offscreen all the same.
TEST(Destino, SinPantallaAunqueSePidaUna) {
  for (const char* plataforma : {"xcb", "wayland", "no-existe"}) {
    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(plataforma));
    const Salida s =
        Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("1000")}, nullptr, entorno);
    EXPECT_EQ(s.Codigo, 0) << plataforma << ": " << s.Errores.toStdString();
    EXPECT_EQ(QImage(nombre).size(), TamanoCurva) << plataforma;
  }
}

// A disk too small for the picture: the write fails part way, which must leave
// the old file as it was, nothing else behind, and say so. A mount namespace of
// its own holds a 12 KiB tmpfs.
TEST(Destino, DiscoLleno) {
  if (QProcess::execute(QStringLiteral("unshare"),
                        {QStringLiteral("-m"), QStringLiteral("mount"), QStringLiteral("-t"),
                         QStringLiteral("tmpfs"), QStringLiteral("none"), QDir::tempPath()}) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace here (needs root or user "
                    "namespaces)";
  QTemporaryDir carpeta;
  const char* guion =
      "mount -t tmpfs -o size=12k lanzil \"$1\" || exit 99\n"
      "[ -z \"$3\" ] || printf vieja > \"$1/$2\"\n"
      "\"$4\" 1000 --curva \"$1/$2\" 2>&1\n"
      "echo \"codigo=$?\"\n"
      "echo \"queda=$(ls -A \"$1\" | tr '\\n' ' ')\"\n"
      "[ -z \"$3\" ] || echo \"contenido=$(cat \"$1/$2\")\"\n";
  for (const char* nombre : {"curva.svg", "curva.png"})
    for (bool vieja : {true, false}) {
      QProcess p;
      p.start(QStringLiteral("unshare"),
              {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
               QString::fromLatin1(guion), QStringLiteral("sh"), carpeta.path(),
               QString::fromLatin1(nombre), vieja ? QStringLiteral("1") : QString(),
               QStringLiteral(LANZIL_LOTE_PROGRAMA)});
      ASSERT_TRUE(p.waitForFinished(60000));
      const QString salida = QString::fromUtf8(p.readAll());
      const std::string caso = std::string(nombre) + (vieja ? " over an old file" : "");
      ASSERT_FALSE(salida.isEmpty()) << caso;
      EXPECT_TRUE(salida.contains(QStringLiteral("codigo=2\n"))) << caso << salida.toStdString();
      EXPECT_TRUE(salida.contains(NoSePuede + QStringLiteral(" «%1/%2»: no queda sitio en el disco")
                                                  .arg(carpeta.path(), QLatin1String(nombre))))
          << caso << salida.toStdString();
      // The figures are good and are printed all the same.
      EXPECT_TRUE(salida.contains(QStringLiteral("Número de Cortes: 651\n"))) << caso;
      EXPECT_TRUE(
          salida.contains(QStringLiteral("queda=%1\n")
                              .arg(vieja ? QLatin1String(nombre) + QLatin1Char(' ') : QString())))
          << caso << salida.toStdString();
      if (vieja) {
        EXPECT_TRUE(salida.contains(QStringLiteral("contenido=vieja\n"))) << caso;
      }
    }
}

// An interrupt during the run, while the temporary file waits beside the
// target: it goes, the old file stays, and the exit code tells the signal.
TEST(Destino, InterrupcionBorraElTemporal) {
  for (int senal : {SIGINT, SIGTERM, SIGHUP}) {
    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
    Escribe(nombre, "vieja");
    std::optional<Salida> s;
    for (int intento = 0; intento < 5 && !s; ++intento)
      s = Interrumpe(QStringList{QStringLiteral("--curva"), nombre} + CorridaLarga(), senal,
                     [&](qint64 Pid) { return TieneAbiertoEn(Pid, carpeta.path()); });
    ASSERT_TRUE(s) << "no run lasted long enough to be interrupted";
    EXPECT_EQ(s->Codigo, 128 + senal) << senal;
    EXPECT_TRUE(s->Estandar.isEmpty()) << senal;
    EXPECT_EQ(Contenido(carpeta.path()), QStringList{QStringLiteral("curva.png")}) << senal;
    EXPECT_EQ(Lee(nombre), QByteArray("vieja")) << senal;
  }
}

// SIGKILL, which no handler sees, during the run: the temporary file has no
// name where the file system allows it (here, as on ext4, XFS, Btrfs and tmpfs),
// so nothing is left, beside the old file as it was.
TEST(Destino, NadaQuedaTrasSigkill) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.svg"));
  Escribe(nombre, "vieja");
  std::optional<Salida> s;
  for (int intento = 0; intento < 5 && !s; ++intento)
    s = Interrumpe(QStringList{QStringLiteral("--curva"), nombre} + CorridaLarga(), SIGKILL,
                   [&](qint64 Pid) { return TieneAbiertoEn(Pid, carpeta.path()); });
  ASSERT_TRUE(s) << "no run lasted long enough to be killed";
  EXPECT_EQ(s->Codigo, -1);
  EXPECT_EQ(Contenido(carpeta.path()), QStringList{QStringLiteral("curva.svg")});
  EXPECT_EQ(Lee(nombre), QByteArray("vieja"));
}

// A dangling link is written through like a live one: the file it names is made,
// and the link stays. Relative links are read from the link's folder.
TEST(Destino, EnlaceRotoComoUnoVivo) {
  const struct {
    const char* Enlace;
    const char* Destino;  // relative to the folder, or from its root with "/"
    const char* Escrito;
  } casos[] = {
      {"enlace.png", "real.png", "real.png"},
      {"enlace.png", "sub/real.png", "sub/real.png"},
      {"sub/enlace.svg", "../real.svg", "real.svg"},
      {"enlace.svg", "/real.svg", "real.svg"},
      // A link to a dangling link.
      {"enlace.png", "otro.png", "real.png"},
  };
  for (const auto& c : casos) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("sub")));
    const QString enlace = carpeta.filePath(QString::fromLatin1(c.Enlace));
    QString destino = QString::fromLatin1(c.Destino);
    if (destino.startsWith(QLatin1Char('/'))) destino = carpeta.path() + destino;
    ASSERT_EQ(
        symlink(QFile::encodeName(destino).constData(), QFile::encodeName(enlace).constData()), 0);
    if (destino == QStringLiteral("otro.png")) {
      ASSERT_EQ(symlink("real.png", QFile::encodeName(carpeta.filePath(destino)).constData()), 0);
    }
    const Salida s = Ejecuta({QStringLiteral("--curva"), enlace, QStringLiteral("10")});
    const std::string caso = std::string(c.Enlace) + " -> " + c.Destino;
    EXPECT_EQ(s.Codigo, 0) << caso << ": " << s.Errores.toStdString();
    EXPECT_TRUE(QFileInfo(enlace).isSymLink()) << caso;
    const QString escrito = carpeta.filePath(QString::fromLatin1(c.Escrito));
    EXPECT_FALSE(QFileInfo(escrito).isSymLink()) << caso;
    EXPECT_TRUE(Lee(escrito).startsWith(
        escrito.endsWith(QStringLiteral(".png")) ? QByteArray("\x89PNG") : QByteArray("<?xml")))
        << caso;
  }
  // A loop of links is refused before the run.
  QTemporaryDir carpeta;
  const QString a = carpeta.filePath(QStringLiteral("a.png"));
  ASSERT_EQ(symlink("b.png", QFile::encodeName(a).constData()), 0);
  ASSERT_EQ(
      symlink("a.png", QFile::encodeName(carpeta.filePath(QStringLiteral("b.png"))).constData()),
      0);
  EsperaRechazo(Ejecuta({QStringLiteral("--curva"), a, QStringLiteral("10")}),
                QStringLiteral("hay demasiados enlaces simbólicos"), "a loop of links");
}

// A name of 249 to 255 bytes is legal: the temporary file's name, which is
// longer, is the tool's business. Over 255, the name itself is refused.
TEST(Destino, NombresLargos) {
  for (int largo : {249, 250, 254, 255})
    for (bool existe : {false, true}) {
      QTemporaryDir carpeta;
      const QString nombre =
          carpeta.filePath(QString(largo - 4, QLatin1Char('c')) + QStringLiteral(".png"));
      if (existe) Escribe(nombre, "vieja");
      const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")});
      const std::string caso = std::to_string(largo) + (existe ? " over an old file" : "");
      EXPECT_EQ(s.Codigo, 0) << caso << ": " << s.Errores.toStdString();
      EXPECT_EQ(QImage(nombre).size(), TamanoCurva) << caso;
      EXPECT_EQ(Contenido(carpeta.path()), QStringList{QFileInfo(nombre).fileName()}) << caso;
    }
  QTemporaryDir carpeta;
  EsperaRechazo(Ejecuta({QStringLiteral("--curva"),
                         carpeta.filePath(QString(252, QLatin1Char('c')) + QStringLiteral(".png")),
                         QStringLiteral("10")}),
                QStringLiteral("el nombre es demasiado largo"), "256 bytes");
  EXPECT_TRUE(Contenido(carpeta.path()).isEmpty());
}

// Where no file can be made without a name (here /proc/self/fd is hidden, so
// that an unnamed file could not be linked), the temporary file is named beside
// the target: shorter than the target's when that one is long, and gone at the end.
TEST(Destino, TemporalConNombre) {
  if (QProcess::execute(QStringLiteral("unshare"),
                        {QStringLiteral("-m"), QStringLiteral("true")}) != 0)
    GTEST_SKIP() << "cannot make a mount namespace here (needs root or user namespaces)";
  for (int largo : {10, 255})
    for (bool existe : {false, true}) {
      QTemporaryDir carpeta;
      const QString nombre =
          carpeta.filePath(QString(largo - 4, QLatin1Char('c')) + QStringLiteral(".png"));
      if (existe) Escribe(nombre, "vieja");
      QProcess p;
      p.start(QStringLiteral("unshare"),
              {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("mount -t tmpfs lanzil /proc/$$/fd || exit 99\n"
                              "exec \"$0\" --curva \"$1\" 1000 >/dev/null"),
               QStringLiteral(LANZIL_LOTE_PROGRAMA), nombre});
      const Salida s = Recoge(p);
      const std::string caso = std::to_string(largo) + (existe ? " over an old file" : "");
      if (s.Codigo == 99) GTEST_SKIP() << "cannot hide /proc/self/fd here";
      EXPECT_EQ(s.Codigo, 0) << caso << ": " << s.Errores.toStdString();
      EXPECT_EQ(QImage(nombre).size(), TamanoCurva) << caso;
      EXPECT_EQ(Contenido(carpeta.path()), QStringList{QFileInfo(nombre).fileName()}) << caso;
    }
}

// A replaced file keeps its owner, group and mode, as an editor's save does:
// root over another user's file of mode 640 leaves it theirs and readable by
// them. Another user, who could write the file but not give the new one its
// owner, is refused before the run, and the file stays as it was.
TEST(Destino, ConservaDuenoGrupoYModo) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  for (mode_t modo : {0640, 0604, 0600, 02664}) {
    QTemporaryDir carpeta;
    const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
    Escribe(nombre, "de nobody");
    const QByteArray n = QFile::encodeName(nombre);
    ASSERT_EQ(chown(n.constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(n.constData(), modo), 0);
    const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")});
    EXPECT_EQ(s.Codigo, 0) << std::oct << modo << ": " << s.Errores.toStdString();
    struct stat datos {};
    ASSERT_EQ(stat(n.constData(), &datos), 0);
    EXPECT_EQ(datos.st_uid, 65534u) << std::oct << modo;
    EXPECT_EQ(datos.st_gid, 65534u) << std::oct << modo;
    EXPECT_EQ(datos.st_mode & 07777, modo) << std::oct << modo;
    EXPECT_EQ(QImage(nombre).size(), TamanoCurva) << std::oct << modo;
  }

  const ProgramaParaTodos programa;
  if (programa.Vacia()) GTEST_SKIP() << programa.Motivo.toStdString();
  QTemporaryDir base(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
  ASSERT_EQ(chmod(QFile::encodeName(base.path()).constData(), 0777), 0);
  const QString ajeno = base.filePath(QStringLiteral("curva.png"));
  Escribe(ajeno, "de root");
  ASSERT_EQ(chmod(QFile::encodeName(ajeno).constData(), 0666), 0);
  const Salida s = Ejecuta({QStringLiteral("--curva"), ajeno, QStringLiteral("10")}, ComoNadie,
                           std::nullopt, programa.Programa);
  EsperaRechazo(s, QStringLiteral("no podría conservar su dueño y su grupo"), "as nobody");
  EXPECT_EQ(Lee(ajeno), QByteArray("de root"));
  EXPECT_EQ(Contenido(base.path()), QStringList{QStringLiteral("curva.png")});
  // Their own file, by contrast, is theirs to replace.
  const QString propio = base.filePath(QStringLiteral("propia.png"));
  Escribe(propio, "de nobody");
  ASSERT_EQ(chown(QFile::encodeName(propio).constData(), 65534, 65534), 0);
  const Salida t = Ejecuta({QStringLiteral("--curva"), propio, QStringLiteral("10")}, ComoNadie,
                           std::nullopt, programa.Programa);
  EXPECT_EQ(t.Codigo, 0) << t.Errores.toStdString();
  EXPECT_EQ(QImage(propio).size(), TamanoCurva);
}

}  // namespace
