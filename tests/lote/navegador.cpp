// The raster backend (LienzoPintor) against the SVG writer, on the one layout of
// each picture: the browser's SVG text for the same figures as lanzil-lote's PNG,
// the marks that the SVG places (pi's line, the bars, the law's line) on the
// pixels that the PNG fills.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <regex>
#include <string>

#include "dibujos.h"
#include "hitos.h"
#include "programa.h"
#include "veredicto.h"

namespace {

// The elements of a kind in the SVG text, each as its attributes' numbers by name.
std::vector<std::map<std::string, double>> Elementos(const std::string& Svg,
                                                     const std::string& Tipo,
                                                     const std::string& Color) {
  std::vector<std::map<std::string, double>> r;
  const std::regex elemento("<" + Tipo + " ([^>]*)/>");
  const std::regex atributo("([a-z0-9-]+)=\"(-?[0-9.]+)\"");
  for (auto e = std::sregex_iterator(Svg.begin(), Svg.end(), elemento); e != std::sregex_iterator();
       ++e) {
    const std::string texto = (*e)[1];
    if (texto.find("\"" + Color + "\"") == std::string::npos) continue;
    std::map<std::string, double> a;
    for (auto i = std::sregex_iterator(texto.begin(), texto.end(), atributo);
         i != std::sregex_iterator(); ++i)
      a[(*i)[1]] = std::stod((*i)[2]);
    r.push_back(a);
  }
  return r;
}

QImage DeLanzilLote(const QStringList& Argumentos, QTemporaryDir& Carpeta) {
  const QString nombre = Carpeta.filePath(QStringLiteral("dibujo.png"));
  const Salida s = Ejecuta(Argumentos + QStringList{QStringLiteral("--curva"), nombre});
  EXPECT_EQ(s.Codigo, 0) << s.Errores.toStdString();
  return QImage(nombre).convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the colour each column (or row) has.
std::vector<int> Perfil(const QImage& Imagen, QColor Color, bool PorColumnas) {
  const int largo = PorColumnas ? Imagen.width() : Imagen.height();
  const int ancho = PorColumnas ? Imagen.height() : Imagen.width();
  std::vector<int> r(largo);
  for (int i = 0; i < largo; ++i)
    for (int j = 0; j < ancho; ++j)
      r[i] += QColor(PorColumnas ? Imagen.pixel(i, j) : Imagen.pixel(j, i)) == Color;
  return r;
}

// The columns or rows where the colour fills more than Minimo pixels.
std::vector<int> Llenas(const std::vector<int>& Perfil, int Minimo) {
  std::vector<int> r;
  for (size_t i = 0; i < Perfil.size(); ++i)
    if (Perfil[i] > Minimo) r.push_back(static_cast<int>(i));
  return r;
}

// A line 2 pixels wide on a whole coordinate covers the pixels either side of it.
std::vector<int> Cubiertos(double c) {
  return {static_cast<int>(c) - 1, static_cast<int>(c)};
}

TEST(Navegador, HistogramaComoElDeLanzilLote) {
  const int32_t n = 20000, b = 300;
  FrecuenciaCortes f;
  uint32_t semilla = 0;
  for (int k = 0; k < b; ++k) ++f[CuentaCortesSV(semilla, n)];
  const std::string svg = SvgHistograma(n, f, ResumeBloques(n, f));
  QTemporaryDir carpeta;
  const QImage suya =
      DeLanzilLote({QString::number(n), QStringLiteral("--bloques"), QString::number(b)}, carpeta);
  ASSERT_EQ(suya.size(), QSize(AnchoHistograma, AltoHistograma));
  // Pi's line on the same columns.
  const auto pi = Elementos(svg, "line", "#c80000");
  ASSERT_FALSE(pi.empty());
  EXPECT_EQ(Cubiertos(pi.front().at("x1")), Llenas(Perfil(suya, QColor(200, 0, 0), true), 400));
  // Each bar where lanzil-lote fills it: its left and right edges along the
  // bottom row, and its top in most of its columns (the curve and the lines of pi
  // and of the mean cross some).
  const QColor barra(120, 160, 220);
  int barras = 0;
  for (const auto& r : Elementos(svg, "rect", "#78a0dc")) {
    // Not the legend's sample, nor a bar that the curve's tail covers.
    if (r.at("y") + r.at("height") < 700 || r.at("height") < 10) continue;
    ++barras;
    const int izquierda = static_cast<int>(r.at("x")), ancho = static_cast<int>(r.at("width"));
    // A row above the curve's tail, which runs along the bottom.
    const int abajo = static_cast<int>(r.at("y") + r.at("height")) - 5;
    EXPECT_NE(QColor(suya.pixel(izquierda - 1, abajo)), barra) << "left of " << izquierda;
    int techos = 0, fondo = 0;
    for (int x = izquierda; x < izquierda + ancho; ++x) {
      fondo += QColor(suya.pixel(x, abajo)) == barra;
      // The first row of the bar's colour from a little above its top down.
      int y = static_cast<int>(r.at("y")) - 6;
      while (y < abajo && QColor(suya.pixel(x, y)) != barra) ++y;
      techos += std::abs(y - r.at("y")) <= 2;
    }
    EXPECT_NE(QColor(suya.pixel(izquierda + ancho, abajo)), barra) << "right of " << izquierda;
    EXPECT_GE(fondo, ancho - 8) << "bar at " << izquierda;
    EXPECT_GE(techos, ancho * 3 / 4) << "bar at " << izquierda;
  }
  EXPECT_GE(barras, 8);
}

TEST(Navegador, CurvaComoLaDeLanzilLote) {
  const int32_t n = 1000000;
  std::vector<Hito> curva;
  uint32_t semilla = 0;
  int32_t cortes = 0, antes = 0;
  for (int32_t h : HitosDensos(n)) {
    cortes += CuentaCortesSV(semilla, h - antes);
    antes = h;
    curva.push_back({h, cortes});
  }
  const std::string svg = SvgCurva(curva, n);
  QTemporaryDir carpeta;
  const QImage suya = DeLanzilLote({QString::number(n)}, carpeta);
  ASSERT_EQ(suya.size(), QSize(AnchoCurva, AltoCurva));
  // Pi's row across the upper panel.
  const auto pi = Elementos(svg, "line", "#c80000");
  ASSERT_FALSE(pi.empty());
  EXPECT_EQ(Cubiertos(pi.front().at("y1")), Llenas(Perfil(suya, QColor(200, 0, 0), false), 600));
  // The law's straight line down the lower panel, to two pixels.
  const auto ley = Elementos(svg, "line", "#008c00");
  ASSERT_EQ(ley.size(), 2u);  // and the legend's sample
  const auto& l = ley.front();
  int columnas = 0;
  for (int x = 110; x < AnchoCurva - 50; x += 7) {
    const double y =
        l.at("y1") + (x - l.at("x1")) / (l.at("x2") - l.at("x1")) * (l.at("y2") - l.at("y1"));
    if (y < AltoCurva / 2.0 || y > AltoCurva - 80) continue;
    int verde = -1;
    for (int dy = -3; dy <= 3 && verde < 0; ++dy)
      if (QColor(suya.pixel(x, static_cast<int>(y) + dy)) == QColor(0, 140, 0)) verde = dy;
    ++columnas;
    EXPECT_GE(verde, -3) << "column " << x;
  }
  EXPECT_GT(columnas, 100);
}

}  // namespace
