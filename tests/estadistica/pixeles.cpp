// The pixel backend: whole-pixel lines and rectangles on the pixels they cover, a
// smoothed stroke carrying its width times its length of colour however it lies and
// wherever it crosses the squares it is put down by, strokes of one colour alike in
// any order and a later colour over an earlier, a polygon's edges by their share,
// the clip, and the texts left for the page.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lienzo_pixeles.h"

namespace {

constexpr Color Negro{0, 0, 0}, Rojo{255, 0, 0}, Azul{0, 0, 255};

const uint8_t* Px(const Imagen& im, int x, int y) {
  return im.Rgba.data() + (static_cast<size_t>(y) * im.Ancho + x) * 4;
}

// How much black lies on a white picture, in pixels' worth.
double Tinta(const Imagen& im) {
  double t = 0;
  for (size_t i = 0; i < im.Rgba.size(); i += 4) t += (255 - im.Rgba[i]) / 255.0;
  return t;
}

Imagen Blanca(int w, int h) {
  Imagen im;
  im.Dimensiona(w, h);
  return im;
}

TEST(LienzoPixeles, LineasNitidasYRectangulos) {
  Imagen im = Blanca(20, 20);
  {
    LienzoPixeles l(im);
    l.Linea({0, 5}, {20, 5}, Negro, 2);        // rows 4 and 5
    l.Linea({10.5, 8}, {10.5, 12}, Negro, 1);  // column 10, rows 8 to 11
    l.Rectangulo(14.5, 14.5, 3, 3, Rojo);      // the pixels whose centres it covers
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool negro = y == 4 || y == 5 || (x == 10 && y >= 8 && y < 12);
      const bool rojo = x >= 14 && x < 17 && y >= 14 && y < 17;
      const uint8_t* p = Px(im, x, y);
      EXPECT_EQ(p[0], negro ? 0 : 255) << x << ", " << y;
      EXPECT_EQ(p[1], negro || rojo ? 0 : 255) << x << ", " << y;
      EXPECT_EQ(p[3], 255);
    }
}

// At every slant, across the squares' edges (128 pixels): the colour laid is the
// stroke's area, its middle is solid, and nothing lies beyond its reach.
TEST(LienzoPixeles, TrazoSuaveConSuArea) {
  for (const double grosor : {1.25, 2.5}) {
    for (int g = 0; g < 360; g += 15) {
      Imagen im = Blanca(300, 300);
      const double a = g * 3.14159265358979 / 180, largo = 100;
      const PuntoDibujo p{128.3, 127.6}, q{p.X + largo * std::cos(a), p.Y - largo * std::sin(a)};
      {
        LienzoPixeles l(im);
        l.Linea(p, q, Negro, grosor, false);
        l.Termina();
        EXPECT_LE(l.Tocada().X0, std::min(p.X, q.X));
        EXPECT_GE(l.Tocada().X1, std::max(p.X, q.X));
      }
      EXPECT_NEAR(Tinta(im), grosor * largo, 0.03 * grosor * largo) << grosor << " at " << g;
      const PuntoDibujo m{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
      int masOscuro = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          masOscuro = std::min<int>(masOscuro, Px(im, int(m.X) + dx, int(m.Y) + dy)[0]);
      EXPECT_LT(masOscuro, 40) << grosor << " at " << g;
      // Well away from the stroke, across it, untouched.
      const PuntoDibujo lejos{m.X + 4 * std::sin(a), m.Y + 4 * std::cos(a)};
      EXPECT_EQ(Px(im, int(lejos.X), int(lejos.Y))[0], 255) << grosor << " at " << g;
    }
  }
}

TEST(LienzoPixeles, UnColorEnCualquierOrdenYElUltimoEncima) {
  const PuntoDibujo a{3, 5}, b{37, 31}, c{2, 30}, d{39, 4};
  Imagen uno = Blanca(40, 40), otro = Blanca(40, 40);
  {
    LienzoPixeles l(uno);
    l.Linea(a, b, Azul, 1.25, false);
    l.Linea(c, d, Azul, 1.25, false);
    l.Linea({0, 20}, {40, 21}, Rojo, 3, false);
  }
  {
    LienzoPixeles l(otro);
    l.Linea(c, d, Azul, 1.25, false);
    l.Linea(a, b, Azul, 1.25, false);
    l.Linea({0, 20}, {40, 21}, Rojo, 3, false);
  }
  EXPECT_EQ(uno.Rgba, otro.Rgba);
  // Where the red crosses the blue, red.
  const uint8_t* p = Px(uno, 20, 20);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
}

TEST(LienzoPixeles, PoligonoRecorteYTextos) {
  Imagen im = Blanca(30, 30);
  std::vector<TextoPendiente> textos;
  {
    LienzoPixeles l(im);
    l.Recorta(0, 0, 20, 30);
    // From x = 5.5 to 25 and y = 10 to 20: cut at x = 20.
    l.Poligono({{5.5, 10}, {25, 10}, {25, 20}, {5.5, 20}}, Negro);
    l.Linea({0, 25}, {30, 25}, Negro, 2, false);
    l.FinRecorte();
    l.Texto(3, 4, "Posición y", 12, Anclaje::Centro, 90);
    textos = l.Textos();
  }
  EXPECT_EQ(Px(im, 10, 15)[0], 0);
  EXPECT_NEAR(Px(im, 5, 15)[0], 128, 2);  // half covered
  EXPECT_EQ(Px(im, 4, 15)[0], 255);
  EXPECT_EQ(Px(im, 19, 15)[0], 0);
  EXPECT_EQ(Px(im, 20, 15)[0], 255);  // beyond the clip
  EXPECT_EQ(Px(im, 10, 9)[0], 255);
  EXPECT_EQ(Px(im, 20, 25)[0], 255);
  EXPECT_LT(Px(im, 19, 25)[0], 128);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0].Texto, "Posición y");
  EXPECT_EQ(textos[0].Giro, 90);
}

}  // namespace
