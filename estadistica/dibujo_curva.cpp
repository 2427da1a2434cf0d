#include <algorithm>
#include <cmath>
#include <numbers>

#include "banda.h"
#include "calculo.h"
#include "dibujos.h"
#include "escala.h"
#include "hitos.h"
#include "informe.h"
#include "leyenda.h"
#include "lienzo_svg.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

// The upper panel's vertical axis spans these values; what lies beyond is cut off.
constexpr double EstimacionMinima = 2.0;
constexpr double EstimacionMaxima = 4.4;

// The band of a run's figures, for its needle.
Banda95 BandaDeHito(const Hito& h, const MedidasAguja& m) {
  return BandaAguja(h.Tiradas, h.Cortes, LineasDeLaEstimacion(h, m), m.Longitud, m.Separacion);
}

std::string TextoEstimacion(const MedidasAguja& m) {
  if (m.EsLaDeLaSemilla()) return "Estimación: 2·tiradas/cortes";
  return m.EsLarga() ? "Estimación: 2·L·tiradas/(D·líneas cruzadas)"
                     : "Estimación: 2·L·tiradas/(D·cortes)";
}

// The law's line: 1.96 times the spread of one throw's estimate, over sqrt(N).
std::string TextoTeorico(const MedidasAguja& m) {
  if (m.EsLaDeLaSemilla()) return "Teórico: 1,96 · 2,37/√N";
  return "Teórico: 1,96 · " + TextoDecimal(DesviacionTeoricaAguja(1, m.Longitud, m.Separacion), 2) +
         "/√N";
}

// "1", "10", then 10 with a superscript exponent, negative ones too.
std::string EtiquetaPotencia(int Exponente) {
  if (Exponente == 0) return "1";
  if (Exponente == 1) return "10";
  static const char* const volados[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string r = "10";
  if (Exponente < 0) r += "⁻";
  for (char c : std::to_string(std::abs(Exponente))) r += volados[c - '0'];
  return r;
}

using Area = AreaDibujo;

// Places throws on either panel's logarithmic axis.
struct EjeTiradas {
  Area A;
  double DecadasX;  // log10 of the right end of the axis
  double X(double Tiradas) const { return A.Izquierda + std::log10(Tiradas) / DecadasX * A.Ancho; }
};

// The upper panel: estimates on a linear axis.
struct EjesEstimacion : EjeTiradas {
  double Y(double v) const {
    v = std::clamp(v, EstimacionMinima - 1, EstimacionMaxima + 1);
    return A.Abajo() - (v - EstimacionMinima) / (EstimacionMaxima - EstimacionMinima) * A.Alto;
  }
};

// The lower panel: distances on a logarithmic axis from 10^Baja to 10^Alta.
struct EjesError : EjeTiradas {
  int Baja, Alta;
  double Y(double d) const {
    const double l = std::clamp(std::log10(std::max(d, 1e-300)), Baja - 0.05, Alta + 0.05);
    return A.Abajo() - (l - Baja) / (Alta - Baja) * A.Alto;
  }
};

void Rejilla(Lienzo& l, const Area& a, double y, const std::string& Etiqueta) {
  y = std::round(y);
  l.Linea({a.Izquierda, y}, {a.Derecha(), y}, ColorRejilla, 1);
  l.Linea({a.Izquierda - 5, y}, {a.Izquierda, y}, Negro, 1);
  l.Texto(a.Izquierda - 9, y + 5, Etiqueta, 14, Anclaje::Fin);
}

void Marco(Lienzo& l, const EjeTiradas& e, const std::string& Vertical, const std::string& Titulo,
           bool Dentro) {
  const Area& a = e.A;
  // Every power of ten up to the count; on a narrow picture every other one past six.
  const int ultima = static_cast<int>(std::floor(e.DecadasX + 1e-9));
  const int salto = a.Ancho < 600 && ultima > 6 ? 2 : 1;
  for (int k = 0; k <= ultima; ++k) {
    const double x = std::round(e.X(std::pow(10.0, k)));
    l.Linea({x, a.Arriba}, {x, a.Abajo()}, ColorRejilla, 1);
    l.Linea({x, a.Abajo()}, {x, a.Abajo() + 5}, Negro, 1);
    if (k % salto == 0) l.Texto(x, a.Abajo() + 21, EtiquetaPotencia(k), 14, Anclaje::Centro);
  }
  l.Marco(a.Izquierda, a.Arriba, a.Ancho, a.Alto, Negro, {0, 0, 0, 0});
  l.Texto(a.Izquierda + a.Ancho / 2, a.Abajo() + 46, "Número de tiradas", 14, Anclaje::Centro);
  l.Texto(a.Izquierda - 62, a.Arriba + a.Alto / 2, Vertical, 14, Anclaje::Centro, 90);
  // On a narrow picture the title starts at the left edge, over the axis's labels.
  l.Texto(Dentro ? a.Izquierda : 10, a.Arriba - 18, Titulo, 14 * 4 / 3);
}

// The frame again over the grid lines that fall on it.
void Borde(Lienzo& l, const Area& a) {
  l.Marco(a.Izquierda, a.Arriba, a.Ancho, a.Alto, Negro, {0, 0, 0, 0});
}

void Leyenda(Lienzo& l, const Area& a, bool Dentro, const std::vector<Renglon>& r) {
  if (Dentro)
    DibujaLeyenda(l, a.Derecha() - AnchoLeyenda(l, r) - 12, a.Arriba + 12, r);
  else
    DibujaLeyenda(l, std::max(4.0, a.Izquierda - 90), a.Abajo() + 62, r);
}

// Room under a panel for its captions, and for its legend on a narrow picture.
double Pie(bool Dentro) {
  return Dentro ? 0 : 20 + AltoLeyenda(3);
}

}  // namespace

AreaDibujo PanelEstimacion(int Ancho, int Alto) {
  // Two panels of the desktop's proportions, 100 pixels apart, each with its legend's
  // room below on a narrow picture.
  const double pie = Pie(Ancho >= AnchoLeyendaDentro);
  return {100, 60, Ancho - 140.0, (Alto - 240.0 - 2 * pie) * 0.53};
}

AreaDibujo PanelError(int Ancho, int Alto) {
  const double pie = Pie(Ancho >= AnchoLeyendaDentro);
  const double arriba = PanelEstimacion(Ancho, Alto).Abajo() + 100 + pie;
  return {100, arriba, Ancho - 140.0, Alto - 80 - pie - arriba};
}

int AltoCurvaPara(int Ancho) {
  if (Ancho >= AnchoLeyendaDentro) return Ancho * AltoCurva / AnchoCurva;
  return 2 * std::max(300, Ancho * 3 / 4) + 240 + 2 * static_cast<int>(Pie(false));
}

std::string TituloCurva() {
  return "Lanzil: el valor de π frente al número de tiradas";
}

std::string DescripcionCurva(int32_t Tiradas) {
  return "Estimación de π tras " + TextoTiradasAguja(Tiradas);
}

void DibujaCurva(Lienzo& l, const std::vector<Hito>& Curva, int32_t Tiradas, int Ancho, int Alto,
                 const MedidasAguja& Medidas) {
  const bool dentro = Ancho >= AnchoLeyendaDentro;
  const Area arriba = PanelEstimacion(Ancho, Alto), debajo = PanelError(Ancho, Alto);
  // At least one decade, so that a run of a few throws still has an axis.
  const double decadas = std::max(1.0, std::log10(static_cast<double>(Tiradas)));

  // Above: the estimate, its band, pi; dots at the counts 1, 2, 5, 10, ...
  const EjesEstimacion e{{arriba, decadas}};
  Marco(l, e, "Valor de PI actual",
        dentro ? "Lanzil: el valor de π tras " + TextoTiradasAguja(Tiradas)
               : "El valor de π tras " + TextoEntero(Tiradas) +
                     (Tiradas == 1 ? " tirada" : " tiradas"),
        dentro);
  for (int i = 0; EstimacionMinima + 0.2 * i <= EstimacionMaxima + 1e-9; ++i) {
    const double v = EstimacionMinima + 0.2 * i;
    Rejilla(l, arriba, e.Y(v), TextoDecimal(v, 1));
  }
  const std::vector<int32_t> redondos = HitosDe(Tiradas);
  std::vector<PuntoDibujo> estimacion, banda, puntos, distancia, semiancho;
  std::vector<PuntoDibujo> bajo;
  // The lower panel's axis: from 10, above every half-width from the second throw
  // on, down to a decade below the theoretical half-width at the whole count.
  const double sigma = DesviacionTeoricaAguja(1, Medidas.Longitud, Medidas.Separacion);
  const double ultima = Z95Doble * sigma / std::sqrt(std::pow(10.0, decadas));
  const EjesError f{{debajo, decadas}, static_cast<int>(std::floor(std::log10(ultima))) - 1, 1};
  for (const Hito& h : Curva) {
    if (h.Cortes == 0) continue;
    const Banda95 b = BandaDeHito(h, Medidas);
    const double x = e.X(h.Tiradas);
    estimacion.push_back({x, e.Y(static_cast<double>(b.Estimacion))});
    banda.push_back({x, e.Y(static_cast<double>(b.Alto))});
    bajo.push_back({x, e.Y(static_cast<double>(b.Bajo))});
    if (std::binary_search(redondos.begin(), redondos.end(), h.Tiradas))
      puntos.push_back(estimacion.back());
    distancia.push_back({x, f.Y(std::fabs(static_cast<double>(b.Estimacion - PiExtended)))});
    semiancho.push_back({x, f.Y(static_cast<double>((b.Alto - b.Bajo) / Extended(2)))});
  }
  banda.insert(banda.end(), bajo.rbegin(), bajo.rend());
  l.Recorta(arriba.Izquierda + 1, arriba.Arriba + 1, arriba.Ancho - 2, arriba.Alto - 2);
  l.Poligono(banda, ColorBanda);
  const double yPi = std::round(e.Y(std::numbers::pi));
  l.Linea({arriba.Izquierda, yPi}, {arriba.Derecha(), yPi}, ColorPi, 2);
  l.Polilinea(estimacion, ColorEstimacion, 2);
  for (const PuntoDibujo& p : puntos) l.Circulo(p, 3, ColorEstimacion);
  l.FinRecorte();
  Borde(l, arriba);
  Leyenda(l, arriba, dentro,
          {{TextoEstimacion(Medidas), ColorEstimacion, Marca::Linea},
           {"Banda del 95 % (método delta)", ColorBanda, Marca::Relleno},
           {"π = 3,14159265358979…", ColorPi, Marca::Linea}});

  // Below: the distance to pi, the band's half-width and the law, a straight line
  // falling one decade every two.
  Marco(l, f, "Distancia a π",
        dentro ? "Distancia a π y semiancho de la banda del 95 %, en escala logarítmica"
               : "Distancia a π y semiancho de la banda",
        dentro);
  for (int k = f.Baja; k <= f.Alta; ++k)
    Rejilla(l, debajo, f.Y(std::pow(10.0, k)), EtiquetaPotencia(k));
  l.Recorta(debajo.Izquierda + 1, debajo.Arriba + 1, debajo.Ancho - 2, debajo.Alto - 2);
  const double fin = std::pow(10.0, decadas);
  l.Linea({f.X(1), f.Y(Z95Doble * sigma)}, {f.X(fin), f.Y(Z95Doble * sigma / std::sqrt(fin))},
          ColorTeoria, 2, false);
  l.Polilinea(semiancho, ColorSemiancho, 2);
  l.Polilinea(distancia, ColorEstimacion, 1);
  for (const PuntoDibujo& p : distancia) l.Circulo(p, 2, ColorEstimacion);
  l.FinRecorte();
  Borde(l, debajo);
  Leyenda(l, debajo, dentro,
          {{"|estimación − π|", ColorEstimacion, Marca::Linea},
           {"Semiancho de la banda del 95 %", ColorSemiancho, Marca::Linea},
           {TextoTeorico(Medidas), ColorTeoria, Marca::Linea}});
}

std::string SvgCurva(const std::vector<Hito>& Curva, int32_t Tiradas, int Ancho, int Alto) {
  LienzoSvg l(Ancho, Alto, TituloCurva(), DescripcionCurva(Tiradas));
  DibujaCurva(l, Curva, Tiradas, Ancho, Alto);
  return l.Documento();
}
