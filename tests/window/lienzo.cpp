// The canvas's pixel rules, on a small bitmap: where rectangles and lines of
// each pen width land, and that what falls outside is clipped.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "lienzo.h"

namespace {

// The bitmap as rows of characters: '.' white, '#' the pen's colour.
std::vector<std::string> Filas(const QImage& Mapa, QRgb Tinta) {
  std::vector<std::string> F;
  for (int y = 0; y < Mapa.height(); ++y) {
    std::string s;
    for (int x = 0; x < Mapa.width(); ++x) {
      const QRgb p = Mapa.pixel(x, y);
      s += p == Tinta ? '#' : p == qRgb(255, 255, 255) ? '.' : '?';
    }
    F.push_back(s);
  }
  return F;
}

QImage Blanco(int W, int H) {
  QImage Mapa(W, H, QImage::Format_ARGB32_Premultiplied);
  Mapa.fill(Qt::white);
  return Mapa;
}

TEST(Lienzo, LosColoresLlevanElRojoEnElByteBajo) {
  EXPECT_EQ(RgbDeColor(clBlack), qRgb(0, 0, 0));
  EXPECT_EQ(RgbDeColor(clBlue), qRgb(0, 0, 255));
  EXPECT_EQ(RgbDeColor(clOlive), qRgb(128, 128, 0));
  EXPECT_EQ(RgbDeColor(clWhite), qRgb(255, 255, 255));
}

TEST(Lienzo, ElRectanguloCubreHastaUnoMenosQueSuEsquinaFinal) {
  QImage Mapa = Blanco(8, 6);
  Mapa.fill(Qt::red);  // the brush must cover everything inside
  TrazaRectangulo(Mapa, QRect(QPoint(1, 1), QPoint(5, 3)), {clBlack, 1}, clWhite);
  const std::vector<std::string> Esperado = {
      "????????",  //
      "?#####??",  //
      "?#...#??",  //
      "?#####??",  //
      "????????",  //
      "????????",
  };
  EXPECT_EQ(Filas(Mapa, qRgb(0, 0, 0)), Esperado);
}

struct CasoLinea {
  const char* Nombre;
  QPoint Desde, Hasta;
  int Ancho;
  std::vector<std::string> Esperado;
};

const CasoLinea CasosLinea[] = {
    // A 1-pixel line leaves out its last pixel, whatever its direction.
    {"fina horizontal", {1, 2}, {6, 2}, 1, {".......", ".......", ".#####.", ".......", "......."}},
    {"fina hacia atras",
     {6, 2},
     {1, 2},
     1,
     {".......", ".......", "..#####", ".......", "......."}},
    {"fina en diagonal",
     {0, 0},
     {6, 2},
     1,
     {"##.....", "..###..", ".....#.", ".......", "......."}},
    {"fina sin largo", {3, 2}, {3, 2}, 1, {".......", ".......", ".......", ".......", "......."}},
    // Three wide: the row above, its own and the one below, full length.
    {"gruesa de 3", {0, 2}, {7, 2}, 3, {".......", "#######", "#######", "#######", "......."}},
    // Two wide: its own row and the one below, its own column and the one to the right.
    {"gruesa de 2", {0, 2}, {7, 2}, 2, {".......", ".......", "#######", "#######", "......."}},
    // Beyond the bitmap it is cut off, without harm.
    {"fuera por arriba",
     {3, 3},
     {3, -4},
     2,
     {"...##..", "...##..", "...##..", "...##..", "......."}},
};

TEST(Lienzo, LasLineasCaenDondeLasPoniaElTableroDeAntes) {
  for (const CasoLinea& C : CasosLinea) {
    SCOPED_TRACE(C.Nombre);
    QImage Mapa = Blanco(7, 5);
    TrazaLinea(Mapa, C.Desde, C.Hasta, {clOlive, C.Ancho});
    EXPECT_EQ(Filas(Mapa, qRgb(128, 128, 0)), C.Esperado);
  }
}

}  // namespace
