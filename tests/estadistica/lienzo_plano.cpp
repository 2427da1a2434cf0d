// The page's canvas backend (the flat list a canvas copies) on a few shapes, and the
// laboratory's pair of pictures as the two pictures of the page moved into place.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "laboratorio_dibujos.h"
#include "lienzo_plano.h"
#include "lienzo_svg.h"

namespace {

struct CapaLeida {
  int Tipo;
  std::vector<float> Cabeza;  // red, green, blue, alpha, width, count, anchor, angle
  std::vector<float> Coordenadas;
};

std::vector<CapaLeida> Capas(const std::vector<float>& p) {
  std::vector<CapaLeida> r;
  for (size_t i = 0; i < p.size();) {
    const size_t n = static_cast<size_t>(p[i + 6]);
    r.push_back({static_cast<int>(p[i]),
                 {p.begin() + i + 1, p.begin() + i + 9},
                 {p.begin() + i + 9, p.begin() + i + 9 + n}});
    i += 9 + n;
  }
  return r;
}

TEST(LienzoPlano, CadaFormaEsUnaCapa) {
  LienzoPlano l;
  l.Rectangulo(1, 2, 30, 40, {10, 20, 30, 128});
  const PuntoDibujo extremos[] = {{0, 0}, {5, 5}, {1, 2}, {3, 4}, {9, 9}};  // the odd one left
  l.Segmentos(extremos, {1, 2, 3}, 1.5);
  l.Cuadros(std::span<const PuntoDibujo>(extremos, 2), 3, {4, 5, 6});
  l.Texto(7, 8, "Ángulo θ", 12.5, Anclaje::Fin, 90, {200, 0, 0});
  l.Recorta(1, 1, 2, 2);
  l.FinRecorte();
  l.Polilinea({{0, 0}, {1, 1}, {2, 0}}, {0, 0, 0}, 2);
  l.Circulo({4, 4}, 5, {0, 0, 255});
  const auto c = Capas(l.Plano);
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].Tipo, 1);
  EXPECT_EQ(c[0].Cabeza, (std::vector<float>{10, 20, 30, 128, 1, 4, 0, 0}));
  EXPECT_EQ(c[0].Coordenadas, (std::vector<float>{1, 2, 30, 40}));
  EXPECT_EQ(c[1].Tipo, 2);
  EXPECT_EQ(c[1].Cabeza[4], 1.5f);
  EXPECT_EQ(c[1].Coordenadas, (std::vector<float>{0, 0, 5, 5, 1, 2, 3, 4}));
  EXPECT_EQ(c[2].Tipo, 4);
  EXPECT_EQ(c[2].Cabeza[4], 3);
  EXPECT_EQ(c[2].Coordenadas.size(), 4u);
  EXPECT_EQ(c[3].Tipo, 5);
  EXPECT_EQ(c[3].Cabeza, (std::vector<float>{200, 0, 0, 255, 12.5f, 2, 2, 90}));
  EXPECT_EQ(c[3].Coordenadas, (std::vector<float>{7, 8}));
  EXPECT_EQ(l.Rotulos, "Ángulo θ\n");
  EXPECT_EQ(c[4].Tipo, 6);
  EXPECT_EQ(c[5].Tipo, 7);
  EXPECT_EQ(c[6].Tipo, 8);
  EXPECT_EQ(c[6].Coordenadas.size(), 6u);
  EXPECT_EQ(c[7].Tipo, 9);
  EXPECT_EQ(c[7].Cabeza[4], 5);
  EXPECT_EQ(c[7].Coordenadas, (std::vector<float>{4, 4}));
}

// A canvas smooths every line: the unsmoothed ones of the other backends go on the
// pixels' centre lines, dashes become segments and a frame's outline its four sides.
TEST(LienzoPlano, LineasNitidasRayasYMarcos) {
  LienzoPlano l;
  l.Linea({3, 1}, {3, 9}, {0, 0, 0}, 1);
  l.Linea({0, 4.2}, {10, 4.2}, {0, 0, 0}, 2);
  l.Linea({0, 0}, {30, 0}, {0, 0, 0}, 1, false, true);
  l.Marco(0, 0, 10, 5, {0, 0, 0}, {255, 255, 255});
  const auto c = Capas(l.Plano);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].Coordenadas, (std::vector<float>{3.5f, 1, 3.5f, 9}));
  EXPECT_EQ(c[1].Coordenadas, (std::vector<float>{0, 4, 10, 4}));
  // Dashes of 4 and gaps of 2 over 30 pixels.
  EXPECT_EQ(c[2].Coordenadas.size(), 4u * 5);
  EXPECT_EQ(c[2].Coordenadas[4], 6);
  EXPECT_EQ(c[2].Coordenadas[6], 10);
  EXPECT_EQ(c[3].Tipo, 1);
  EXPECT_EQ(c[3].Coordenadas, (std::vector<float>{0.5f, 0.5f, 10, 5}));
  EXPECT_EQ(c[4].Tipo, 2);
  EXPECT_EQ(c[4].Coordenadas.size(), 16u);
}

std::vector<AgujaVista> Agujas() {
  std::vector<AgujaVista> a;
  for (int i = 0; i < 40; ++i) {
    const double g = 9.0 * i + 0.37, y = std::fmod(0.173 * i, 1.0);
    const double s = std::sin(g * std::numbers::pi / 180);
    const double fin = y + 1.5 * s;
    a.push_back({i + 1, y, g, 1.5 * s, static_cast<int32_t>(std::fabs(std::floor(fin))),
                 std::cos(g * std::numbers::pi / 180)});
  }
  return a;
}

// The file's pair: the floor and the sample space as the page draws them, each moved
// into its place, and the SVG with the same points to a hundredth of a pixel.
TEST(Laboratorio, ElParEsCadaDibujoEnSuSitio) {
  const auto a = Agujas();
  const Tandas t{10, 30};
  const Real6 L = GuardaReal6(1.5), D = GuardaReal6(1);
  constexpr int Lado = 300;
  LienzoPlano suelo, espacio, par;
  DibujaSuelo(suelo, a, t, L, D, Lado, Lado, 1);
  const int alto = AltoEspacio(Lado, 1);
  DibujaEspacio(espacio, a, t, L, D, Lado, alto, 1);
  DibujaLaboratorio(par, a, t, L, D, Lado);
  EXPECT_EQ(AnchoLaboratorio(Lado), 2 * Lado + 30);
  EXPECT_EQ(AltoLaboratorio(Lado), Lado + 20);
  std::vector<CapaLeida> esperado;
  for (auto [capas, dx, dy] :
       {std::tuple{Capas(suelo.Plano), 10.0, 10.0},
        std::tuple{Capas(espacio.Plano), 20.0 + Lado, 10 + (Lado - alto) / 2.0}})
    for (CapaLeida c : capas) {
      const bool esquina = c.Tipo == 1 || c.Tipo == 6;  // rectangles move their corner only
      for (size_t i = 0; i < c.Coordenadas.size(); ++i)
        if (!esquina || i % 4 < 2) c.Coordenadas[i] += static_cast<float>(i % 2 ? dy : dx);
      esperado.push_back(c);
    }
  const auto dado = Capas(par.Plano);
  ASSERT_EQ(dado.size(), esperado.size());
  for (size_t k = 0; k < dado.size(); ++k) {
    EXPECT_EQ(dado[k].Tipo, esperado[k].Tipo) << k;
    EXPECT_EQ(dado[k].Cabeza, esperado[k].Cabeza) << k;
    EXPECT_EQ(dado[k].Coordenadas, esperado[k].Coordenadas) << k;
  }
  EXPECT_EQ(par.Rotulos, suelo.Rotulos + espacio.Rotulos);

  // The SVG writer's needles: one path for each verdict of each press, its points the
  // canvas's.
  LienzoSvg svg(AnchoLaboratorio(Lado), AltoLaboratorio(Lado), "t", "d");
  DibujaLaboratorio(svg, a, t, L, D, Lado);
  const std::string doc = svg.Documento();
  const CapaLeida& aguja = dado[2];  // the white ground, the lines, the first needles
  ASSERT_EQ(aguja.Tipo, 2);
  const size_t d = doc.find("d=\"M", doc.find("stroke-width=\"1.25\""));
  ASSERT_NE(d, std::string::npos);
  size_t fin = 0;
  const double x = std::stod(doc.substr(d + 4), &fin);
  const double y = std::stod(doc.substr(d + 4 + fin + 1));
  EXPECT_NEAR(x, aguja.Coordenadas[0], 0.005);
  EXPECT_NEAR(y, aguja.Coordenadas[1], 0.005);
  EXPECT_EQ(doc.find("<line"), std::string::npos);
}

}  // namespace
