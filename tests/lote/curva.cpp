// The picture of a run, written and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>

#include "dibujo.h"
#include "programa.h"

namespace {

// The rows of the picture that pi's line fills for most of the width.
std::vector<int> FilasDePi(const QImage& Imagen) {
  std::vector<int> filas;
  for (int y = 0; y < Imagen.height(); ++y) {
    int deColor = 0;
    for (int x = 0; x < Imagen.width(); ++x)
      if (QColor(Imagen.pixel(x, y)) == ColorQt(ColorPi)) ++deColor;
    if (deColor > Imagen.width() / 2) filas.push_back(y);
  }
  return filas;
}

// Pi lies a little above the middle of the upper panel's axis from 2 to 4.4.
void PiEnSuSitio(const QImage& Imagen) {
  const std::vector<int> filas = FilasDePi(Imagen);
  ASSERT_FALSE(filas.empty()) << "no line of pi's colour";
  const AreaDibujo a = PanelEstimacion(Imagen.width(), Imagen.height());
  for (int y : filas) {
    EXPECT_GT(y, a.Arriba + a.Alto * 2 / 5);
    EXPECT_LT(y, a.Arriba + a.Alto * 3 / 5);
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
      estimacion = QColor(imagen.pixel(x, y)) == ColorQt(ColorEstimacion);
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

// The lower panel draws the law: on its logarithmic axes the theoretical
// half-width 1.96 * 2.37 / sqrt(n) is a straight line falling one decade every two,
// at 1.47 (0.168 of a decade above 1) at ten throws. The decades are measured off the
// picture's own grid.
TEST(Curva, ElSegundoPanelMuestraLaLeyDeLaRaiz) {
  QTemporaryDir carpeta;
  const QString nombre = carpeta.filePath(QStringLiteral("curva.png"));
  ASSERT_EQ(Ejecuta({QStringLiteral("100000"), QStringLiteral("--curva"), nombre}).Codigo, 0);
  const QImage imagen(nombre);
  ASSERT_EQ(imagen.size(), TamanoCurva);
  const AreaDibujo panel = PanelError();
  const QRect a = QRectF(panel.Izquierda, panel.Arriba, panel.Ancho, panel.Alto).toRect();
  const QColor rejilla(220, 220, 220);

  // The grid's rows inside the panel: 1, 10^-1, ... from the top.
  std::vector<int> filas;
  for (int y = a.top() + 2; y < a.bottom() - 1; ++y) {
    int n = 0;
    for (int x = a.left(); x < a.right(); ++x) n += QColor(imagen.pixel(x, y)) == rejilla;
    if (n > a.width() / 3) filas.push_back(y);
  }
  ASSERT_GE(filas.size(), 3u);
  const double decada = (filas.back() - filas.front()) / double(filas.size() - 1);
  for (size_t i = 1; i < filas.size(); ++i) EXPECT_NEAR(filas[i] - filas[i - 1], decada, 1.5);

  // The theoretical line's row at a column: the middle of its pixels there, the
  // smoothed line's green ones, each by how green it is.
  auto filaTeorica = [&](double Tiradas) {
    const int x = static_cast<int>(std::round(a.left() + std::log10(Tiradas) / 5 * a.width()));
    double suma = 0, n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y) {
      const QColor c(imagen.pixel(x, y));
      const int verde = c.green() - std::max(c.red(), c.blue());
      if (verde > 40) suma += verde * y, n += verde;
    }
    EXPECT_GT(n, 0) << "no theoretical line at " << Tiradas;
    return n ? suma / n : 0.0;
  };
  const double en10 = filaTeorica(std::pow(10.0, 1.05)), en1e4 = filaTeorica(std::pow(10.0, 4.05));
  EXPECT_NEAR(en1e4 - en10, 1.5 * decada, 3);
  EXPECT_NEAR(filas.front() - en10, (std::log10(1.96 * 2.3735) - 0.525) * decada, 3);
}

TEST(Curva, FormatoPorLaTerminacion) {
  EXPECT_EQ(FormatoDe("a.svg"), FormatoCurva::Svg);
  EXPECT_EQ(FormatoDe("dir.png/a.Svg"), FormatoCurva::Svg);
  EXPECT_EQ(FormatoDe("a.PNG"), FormatoCurva::Png);
  EXPECT_EQ(FormatoDe("a.jpg"), std::nullopt);
  EXPECT_EQ(FormatoDe("png"), std::nullopt);
  EXPECT_EQ(FormatoDe("svg."), std::nullopt);
}

}  // namespace
