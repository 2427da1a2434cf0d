// What the picture may replace, and how: another user's link in a shared folder
// is not followed, the file written must bear a picture's ending, the tool's own
// standard output or error is never overwritten, and a replaced file keeps its
// extended attributes and access lists.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>

#include "dibujo.h"
#include "programa.h"

namespace {

const QString NoSePuede = QStringLiteral("No se puede escribir el fichero de la curva");
constexpr uid_t OtroUsuario = 1234;  // owns nothing on the machine: only our links

void Escribe(const QString& Nombre, const QByteArray& Datos, mode_t Modo = 0644) {
  QFile f(Nombre);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Datos);
  f.close();
  ASSERT_EQ(chmod(QFile::encodeName(Nombre).constData(), Modo), 0);
}

QByteArray Lee(const QString& Nombre) {
  QFile f(Nombre);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Enlaza(const QString& Destino, const QString& Enlace, uid_t Dueno) {
  const QByteArray e = QFile::encodeName(Enlace);
  ASSERT_EQ(symlink(QFile::encodeName(Destino).constData(), e.constData()), 0);
  ASSERT_EQ(lchown(e.constData(), Dueno, static_cast<gid_t>(-1)), 0);
}

// A folder that every user may enter, for the links and files of several users.
QString CarpetaParaTodos(QTemporaryDir& Base) {
  EXPECT_EQ(chmod(QFile::encodeName(Base.path()).constData(), 0755), 0);
  return Base.path();
}

// Links in a shared folder (mode 1777, as /tmp), followed as Linux's
// protected_symlinks rule follows them whatever that setting is here: only the
// follower's own links and the folder's owner's. A link of another user's used
// to have the tool write its picture over the follower's file, root's included.
TEST(Sustitucion, EnlacesDeOtrosEnCarpetaCompartida) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give links to another user";
  const struct {
    const char* Caso;
    mode_t ModoCarpeta;
    uid_t DuenoCarpeta, DuenoEnlace;
    bool EnLaCarpeta;  // the link is a folder on the way, not the file itself
    bool Sigue;
  } casos[] = {
      {"another user's link, root's shared folder", 01777, 0, OtroUsuario, false, false},
      {"another user's link to a folder on the way", 01777, 0, OtroUsuario, true, false},
      {"the follower's own link", 01777, 0, 0, false, true},
      {"the folder owner's link", 01777, OtroUsuario, OtroUsuario, false, true},
      {"another user's link, a folder not shared", 0755, 0, OtroUsuario, false, true},
      {"another user's link, a sticky folder only its owner writes", 01755, 0, OtroUsuario, false,
       true},
  };
  for (const auto& c : casos) {
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
    const QString carpeta = CarpetaParaTodos(base);
    const QString compartida = carpeta + QStringLiteral("/compartida");
    const QString privada = carpeta + QStringLiteral("/privada");
    ASSERT_TRUE(QDir().mkdir(compartida));
    ASSERT_TRUE(QDir().mkdir(privada));
    const QString secreto = privada + QStringLiteral("/secreto.png");
    Escribe(secreto, "solo de root", 0600);
    QString nombre = compartida + QStringLiteral("/curva.png");
    if (c.EnLaCarpeta) {
      Enlaza(privada, compartida + QStringLiteral("/sub"), c.DuenoEnlace);
      nombre = compartida + QStringLiteral("/sub/secreto.png");
    } else {
      Enlaza(secreto, nombre, c.DuenoEnlace);
    }
    const QByteArray n = QFile::encodeName(compartida);
    ASSERT_EQ(chown(n.constData(), c.DuenoCarpeta, 0), 0);
    ASSERT_EQ(chmod(n.constData(), c.ModoCarpeta), 0);

    const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")});
    if (c.Sigue) {
      EXPECT_EQ(s.Codigo, 0) << c.Caso << ": " << s.Errores.toStdString();
      EXPECT_EQ(QImage(secreto).size(), TamanoCurva) << c.Caso;
      continue;
    }
    EXPECT_EQ(s.Codigo, 2) << c.Caso;
    EXPECT_TRUE(s.Estandar.isEmpty()) << c.Caso << ": the run was made";
    EXPECT_TRUE(s.Errores.contains(NoSePuede) &&
                s.Errores.contains(QStringLiteral(
                    "es un enlace simbólico de otro usuario en una carpeta compartida")))
        << c.Caso << ": " << s.Errores.toStdString();
    EXPECT_EQ(Lee(secreto), QByteArray("solo de root")) << c.Caso;
    EXPECT_EQ(QDir(privada).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("secreto.png")})
        << c.Caso;
  }

  // An ordinary user (nobody) and their own file, through another user's link in
  // a shared folder: refused as well.
  const ProgramaParaTodos programa;
  if (programa.Vacia()) GTEST_SKIP() << programa.Motivo.toStdString();
  QTemporaryDir base(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
  const QString carpeta = CarpetaParaTodos(base);
  const QString compartida = carpeta + QStringLiteral("/compartida");
  ASSERT_TRUE(QDir().mkdir(compartida));
  ASSERT_EQ(chmod(QFile::encodeName(compartida).constData(), 01777), 0);
  const QString notas = carpeta + QStringLiteral("/notas.png");
  Escribe(notas, "notas de nobody", 0600);
  ASSERT_EQ(chown(QFile::encodeName(notas).constData(), 65534, 65534), 0);
  Enlaza(notas, compartida + QStringLiteral("/curva.png"), OtroUsuario);
  const Salida s = Ejecuta({QStringLiteral("--curva"), compartida + QStringLiteral("/curva.png"),
                            QStringLiteral("1000")},
                           ComoNadie, std::nullopt, programa.Programa);
  EXPECT_EQ(s.Codigo, 2) << s.Errores.toStdString();
  EXPECT_TRUE(s.Estandar.isEmpty());
  EXPECT_EQ(Lee(notas), QByteArray("notas de nobody"));
}

// The ending is that of the file finally written, not only of the name typed: a
// link curva.png to notas.txt used to fill notas.txt with a PNG. Through a link
// to a name of the other format, the file is written in that one.
TEST(Sustitucion, TerminacionDelFicheroEscrito) {
  QTemporaryDir carpeta;
  const QString notas = carpeta.filePath(QStringLiteral("notas.txt"));
  Escribe(notas, "mis notas");
  for (const char* enlace : {"curva.png", "curva.svg"}) {
    const QString nombre = carpeta.filePath(QString::fromLatin1(enlace));
    ASSERT_TRUE(QFile::link(notas, nombre));
    const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")});
    EXPECT_EQ(s.Codigo, 2) << enlace;
    EXPECT_TRUE(s.Estandar.isEmpty()) << enlace;
    EXPECT_TRUE(s.Errores.contains(QStringLiteral("que no acaba en .svg ni en .png")))
        << enlace << ": " << s.Errores.toStdString();
    EXPECT_EQ(Lee(notas), QByteArray("mis notas")) << enlace;
  }
  const QString png = carpeta.filePath(QStringLiteral("de-verdad.png"));
  ASSERT_TRUE(QFile::link(png, carpeta.filePath(QStringLiteral("otra.svg"))));
  const Salida s = Ejecuta(
      {QStringLiteral("--curva"), carpeta.filePath(QStringLiteral("otra.svg")), QStringLiteral("10")});
  EXPECT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  EXPECT_EQ(QImage(png, "PNG").size(), TamanoCurva);
}

// `lanzil-lote 1000 --curva out.svg > out.svg` used to leave only the picture in
// out.svg, the figures (and with >> the lines before) gone. The picture's file
// is that of standard output or standard error, under its name, a link or a
// hard link: refused before the run, the file as it was.
TEST(Sustitucion, NuncaSobreSuPropiaSalida) {
  for (const char* flujo : {"stdout", "stderr"})
    for (const char* como : {"the same name", "a link", "a hard link", "appending"}) {
      QTemporaryDir carpeta;
      const QString salida = carpeta.filePath(QStringLiteral("out.svg"));
      Escribe(salida, "líneas de antes\n");
      QString nombre = salida;
      if (std::strcmp(como, "a link") == 0) {
        nombre = carpeta.filePath(QStringLiteral("enlace.svg"));
        ASSERT_TRUE(QFile::link(salida, nombre));
      } else if (std::strcmp(como, "a hard link") == 0) {
        nombre = carpeta.filePath(QStringLiteral("duro.svg"));
        ASSERT_EQ(link(QFile::encodeName(salida).constData(), QFile::encodeName(nombre).constData()),
                  0);
      }
      QProcess p;
      const auto modo = std::strcmp(como, "appending") == 0 ? QIODevice::Append
                                                            : QIODevice::Truncate;
      if (*flujo == 'o')
        p.setStandardOutputFile(salida, modo);
      else
        p.setStandardErrorFile(salida, modo);
      p.start(QStringLiteral(LANZIL_LOTE_PROGRAMA),
              {QStringLiteral("1000"), QStringLiteral("--curva"), nombre});
      const Salida s = Recoge(p);
      const std::string caso = std::string(flujo) + ", " + como;
      EXPECT_EQ(s.Codigo, 2) << caso;
      const QByteArray queda = Lee(salida);
      const QString dice = *flujo == 'o' ? s.Errores : QString::fromUtf8(queda);
      EXPECT_TRUE(dice.contains(NoSePuede) &&
                  dice.contains(*flujo == 'o' ? QStringLiteral("es el fichero de la salida estándar")
                                              : QStringLiteral("es el fichero de la salida de errores")))
          << caso << ": " << dice.toStdString();
      EXPECT_FALSE(queda.contains("<svg")) << caso;
      if (modo == QIODevice::Append) {
        EXPECT_TRUE(queda.startsWith("líneas de antes\n")) << caso;
      }
    }
  // Another file of the same name elsewhere is no business of the streams.
  QTemporaryDir carpeta;
  QProcess p;
  p.setStandardOutputFile(carpeta.filePath(QStringLiteral("cifras.txt")));
  p.start(QStringLiteral(LANZIL_LOTE_PROGRAMA),
          {QStringLiteral("1000"), QStringLiteral("--curva"),
           carpeta.filePath(QStringLiteral("cifras.svg"))});
  EXPECT_EQ(Recoge(p).Codigo, 0);
  EXPECT_TRUE(Lee(carpeta.filePath(QStringLiteral("cifras.txt"))).startsWith("Número de Tiradas"));
}

// A replaced picture keeps its extended attributes and its access list (an
// extended attribute itself), as a careful editor's save does; they used to go.
TEST(Sustitucion, ConservaAtributosYListasDeAcceso) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
  Escribe(nombre, "vieja", 0640);
  const QByteArray n = QFile::encodeName(nombre);
  if (setxattr(n.constData(), "user.lanzil", "hola", 4, 0) != 0)
    GTEST_SKIP() << "this file system takes no user attributes: " << std::strerror(errno);
  // user::rw-, user:nobody:r--, group::r--, mask::r--, other::---
  struct Entrada {
    uint16_t Etiqueta, Permiso;
    uint32_t Id;
  };
  struct {
    uint32_t Version = 2;
    Entrada Entradas[5] = {{0x01, 6, ~0u}, {0x02, 4, 65534}, {0x04, 4, ~0u}, {0x10, 4, ~0u},
                           {0x20, 0, ~0u}};
  } lista;
  const bool conLista =
      setxattr(n.constData(), "system.posix_acl_access", &lista, sizeof lista, 0) == 0;
  const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("10")});
  ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  ASSERT_EQ(QImage(nombre).size(), TamanoCurva);
  char valor[64] = {};
  EXPECT_EQ(getxattr(n.constData(), "user.lanzil", valor, sizeof valor), 4);
  EXPECT_STREQ(valor, "hola");
  if (!conLista) GTEST_SKIP() << "this file system takes no access lists";
  char copia[sizeof lista] = {};
  EXPECT_EQ(getxattr(n.constData(), "system.posix_acl_access", copia, sizeof copia),
            static_cast<ssize_t>(sizeof lista));
  EXPECT_EQ(std::memcmp(copia, &lista, sizeof lista), 0);
  struct stat datos {};
  ASSERT_EQ(stat(n.constData(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 07777, 0640u);
}

}  // namespace
