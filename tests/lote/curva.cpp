// The picture of a run, written and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "curva.h"
#include "programa.h"

namespace {

// The rows of the picture that pi's line fills for most of the width.
std::vector<int> FilasDePi(const QImage& Imagen) {
  std::vector<int> filas;
  for (int y = 0; y < Imagen.height(); ++y) {
    int deColor = 0;
    for (int x = 0; x < Imagen.width(); ++x)
      if (QColor(Imagen.pixel(x, y)) == ColorPi) ++deColor;
    if (deColor > Imagen.width() / 2) filas.push_back(y);
  }
  return filas;
}

// Pi lies a little above the middle of the axis from 2 to 4.4.
void PiEnSuSitio(const QImage& Imagen) {
  const std::vector<int> filas = FilasDePi(Imagen);
  ASSERT_FALSE(filas.empty()) << "no line of pi's colour";
  for (int y : filas) {
    EXPECT_GT(y, Imagen.height() * 2 / 5);
    EXPECT_LT(y, Imagen.height() * 3 / 5);
  }
}

TEST(Curva, PngSeLeeDeVuelta) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
  const Salida s = Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("1000")});
  ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  EXPECT_EQ(Linea(s.Estandar, 1), QStringLiteral("Número de Cortes: 651"));
  EXPECT_TRUE(s.Errores.isEmpty()) << s.Errores.toStdString();

  const QImage imagen(nombre);
  ASSERT_FALSE(imagen.isNull());
  EXPECT_EQ(imagen.size(), TamanoCurva);
  PiEnSuSitio(imagen);
  // The estimate's colour is there too, and only the picture is left in the folder.
  bool estimacion = false;
  for (int y = 0; y < imagen.height() && !estimacion; ++y)
    for (int x = 0; x < imagen.width() && !estimacion; ++x)
      estimacion = QColor(imagen.pixel(x, y)) == ColorEstimacion;
  EXPECT_TRUE(estimacion);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("curva.png")});
}

TEST(Curva, SvgSeLeeDeVuelta) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.SVG"));
  const Salida s = Ejecuta({QStringLiteral("100000"), QStringLiteral("--curva"), nombre});
  ASSERT_EQ(s.Codigo, 0) << s.Errores.toStdString();

  QFile fichero(nombre);
  ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
  const QByteArray texto = fichero.readAll();
  EXPECT_TRUE(texto.contains("<svg"));
  EXPECT_TRUE(texto.contains("100000 tiradas"));

  QSvgRenderer lector(texto);
  ASSERT_TRUE(lector.isValid());
  // The generator gives the size in millimetres; the drawing's own units are pixels.
  EXPECT_EQ(lector.viewBoxF(), QRectF(QPointF(0, 0), TamanoCurva));
  QImage imagen(TamanoCurva, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  lector.render(&pintor);
  pintor.end();
  PiEnSuSitio(imagen);
}

// One throw has no estimate at all: the picture has its axes and pi, nothing else.
TEST(Curva, UnaTiradaSinEstimacion) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("una.png"));
  ASSERT_EQ(Ejecuta({QStringLiteral("1"), QStringLiteral("--curva"), nombre}).Codigo, 0);
  const QImage imagen(nombre);
  ASSERT_FALSE(imagen.isNull());
  PiEnSuSitio(imagen);
}

// A picture that is already there is replaced whole.
TEST(Curva, SustituyeLaAnterior) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
  {
    QFile viejo(nombre);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("no es una imagen");
  }
  ASSERT_EQ(Ejecuta({QStringLiteral("--curva"), nombre, QStringLiteral("50")}).Codigo, 0);
  EXPECT_EQ(QImage(nombre).size(), TamanoCurva);
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);
}

TEST(Curva, FormatoPorLaTerminacion) {
  EXPECT_EQ(FormatoDe(QStringLiteral("a.svg")), FormatoCurva::Svg);
  EXPECT_EQ(FormatoDe(QStringLiteral("dir.png/a.Svg")), FormatoCurva::Svg);
  EXPECT_EQ(FormatoDe(QStringLiteral("a.PNG")), FormatoCurva::Png);
  EXPECT_EQ(FormatoDe(QStringLiteral("a.jpg")), std::nullopt);
  EXPECT_EQ(FormatoDe(QStringLiteral("png")), std::nullopt);
  EXPECT_EQ(FormatoDe(QStringLiteral("svg.")), std::nullopt);
}

}  // namespace
