// The browser's pictures as SVG text: whole documents, at the desktop's size and at
// a phone's, with the marks where the figures put them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>

#include "clases.h"
#include "dibujos.h"
#include "hitos.h"
#include "leyenda.h"
#include "textos.h"
#include "veredicto.h"

namespace {

size_t Veces(const std::string& Texto, const std::string& Trozo) {
  size_t n = 0;
  for (size_t p = Texto.find(Trozo); p != std::string::npos; p = Texto.find(Trozo, p + 1)) ++n;
  return n;
}

// A whole document: one root, groups closed, no number that is not one, nothing
// of the texts unescaped, and every coordinate inside the picture.
void EsDocumento(const std::string& Svg, int Ancho, int Alto) {
  ASSERT_EQ(Svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(Ancho) +
                          "\" height=\"" + std::to_string(Alto) + "\"",
                      0),
            0u)
      << Svg.substr(0, 200);
  EXPECT_EQ(Svg.substr(Svg.size() - 7), "</svg>\n");
  EXPECT_EQ(Veces(Svg, "<g "), Veces(Svg, "</g>"));
  EXPECT_EQ(Veces(Svg, "<text"), Veces(Svg, "</text>"));
  EXPECT_EQ(Svg.find("nan"), std::string::npos);
  EXPECT_EQ(Svg.find("inf"), std::string::npos);
  const std::regex coordenada(" (x|x1|x2|cx)=\"(-?[0-9.]+)\"");
  for (auto i = std::sregex_iterator(Svg.begin(), Svg.end(), coordenada);
       i != std::sregex_iterator(); ++i) {
    const double x = std::stod((*i)[2]);
    EXPECT_TRUE(x >= 0 && x <= Ancho) << (*i)[0];
  }
}

struct Experimentos {
  FrecuenciaCortes Frecuencia;
  ResumenBloques Resumen;
};

Experimentos Cuenta(int32_t Tiradas, int32_t Cuantos) {
  Experimentos e;
  uint32_t semilla = 0;
  for (int32_t k = 0; k < Cuantos; ++k) ++e.Frecuencia[CuentaCortesSV(semilla, Tiradas)];
  e.Resumen = ResumeBloques(Tiradas, e.Frecuencia);
  return e;
}

TEST(Dibujos, Histograma) {
  for (const auto& [tiradas, cuantos] :
       {std::pair{20000, 300}, std::pair{1, 50}, std::pair{3, 1}}) {
    const Experimentos e = Cuenta(tiradas, cuantos);
    const Clases c = ClasesDe(tiradas, e.Frecuencia, e.Resumen.ConEstimacion);
    size_t barras = 0;
    for (int64_t n : c.Cuentas) barras += n > 0;
    for (const int ancho : {1200, 480, 360}) {
      const int alto = ancho == 1200 ? AltoHistograma : AltoHistogramaPara(ancho);
      SCOPED_TRACE(std::to_string(tiradas) + " x " + std::to_string(cuantos) + " at " +
                   std::to_string(ancho));
      const std::string svg = SvgHistograma(tiradas, e.Frecuencia, e.Resumen, ancho, alto);
      EsDocumento(svg, ancho, alto);
      // The bars, solid in their colour, one rectangle each; the legend's sample too.
      EXPECT_EQ(Veces(svg, "fill=\"#78a0dc\""), barras + 1);
      // Pi's line on the pixel column of pi on the axis.
      const double xPi = std::round(100 + (std::numbers::pi - c.Bordes.front()) /
                                              (c.Bordes.back() - c.Bordes.front()) * (ancho - 140));
      const std::string x = std::to_string(static_cast<int>(xPi));
      EXPECT_NE(svg.find("<line x1=\"" + x + "\" y1=\"90\" x2=\"" + x + "\""), std::string::npos);
      EXPECT_NE(svg.find(TextoCuantosExperimentos(cuantos) + " de "), std::string::npos);
      EXPECT_EQ(svg.find(">Media de las estimaciones") != std::string::npos,
                e.Resumen.Media.has_value());
    }
  }
  // Alone among them, three throws once have no estimate to show.
  const Experimentos nada = Cuenta(1, 1);
  EXPECT_NE(SvgHistograma(1, nada.Frecuencia, nada.Resumen).find("Sin cortes, sin estimación: 1"),
            std::string::npos);
}

TEST(Dibujos, Curva) {
  for (const int32_t tiradas : {1, 7, 1000, 10000000}) {
    const std::vector<int32_t> hitos = HitosDensos(tiradas);
    std::vector<Hito> curva;
    uint32_t semilla = 0;
    int32_t cortes = 0, antes = 0, conCortes = 0;
    for (int32_t h : hitos) {
      cortes += CuentaCortesSV(semilla, h - antes);
      antes = h;
      curva.push_back({h, cortes});
      conCortes += cortes > 0;
    }
    int32_t redondos = 0;
    for (int32_t h : HitosDe(tiradas))
      for (const Hito& x : curva) redondos += x.Tiradas == h && x.Cortes > 0;
    for (const int ancho : {1200, 480}) {
      const int alto = ancho == 1200 ? AltoCurva : AltoCurvaPara(ancho);
      SCOPED_TRACE(std::to_string(tiradas) + " at " + std::to_string(ancho));
      const std::string svg = SvgCurva(curva, tiradas, ancho, alto);
      EsDocumento(svg, ancho, alto);
      // A dot at each count of the table above; one at every count below.
      EXPECT_EQ(Veces(svg, "<circle"), static_cast<size_t>(redondos + conCortes));
      EXPECT_EQ(Veces(svg, "<polygon"), conCortes > 0 ? 1u : 0u);
      EXPECT_NE(svg.find(TextoEntero(tiradas) + (tiradas == 1 ? " tirada" : " tiradas")),
                std::string::npos);
    }
  }
}

}  // namespace
