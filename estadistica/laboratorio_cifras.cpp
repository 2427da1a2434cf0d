/*
 * Turns the laboratory's counts and kept throws into Spanish text. TextosLaboratorio fills the
 * figures in stages, stopping where the counts no longer support the next one, and
 * AnuncioLaboratorio builds its sentence from those finished texts, reading an empty one as zero
 * or as a clause to omit. The picture descriptions work from counts given by the caller, while the
 * CSV recomputes each throw from its generator states.
 */
#include "laboratorio_cifras.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "banda.h"
#include "cuentas.h"
#include "lienzo_svg.h"
#include "medida.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

// A held value (y, deg: at most 40 significant bits, exact in a double) in 17
// significant digits, which give back that very double, with a decimal comma.
std::string Exacto(double x) {
  char t[40];
  std::snprintf(t, sizeof t, "%.17g", x);
  std::string r = t;
  for (char& c : r)
    if (c == '.') c = ',';
  return r;
}

std::string Cuenta(size_t n) {
  return std::to_string(n);
}

// The pieces one after another, out of line: chains of + inlined at every use
// would make the browser's core many kilobytes larger.
[[gnu::noinline]] std::string Une(std::initializer_list<std::string_view> Partes) {
  std::string r;
  for (std::string_view p : Partes) r += p;
  return r;
}

}  // namespace

CifrasLaboratorio TextosLaboratorio(const RecuentoLaboratorio& R, Real6 Longitud,
                                    Real6 Separacion) {
  CifrasLaboratorio c;
  // Depends on the needle and floor alone, so it is set before the early returns and shows even
  // with no throws.
  c.Probabilidad = TextoDecimal(static_cast<double>(ProbabilidadDeCorte(Longitud, Separacion)), 6);
  if (R.Tiradas == 0) return c;
  c.Tiradas = std::to_string(R.Tiradas);
  c.Proporcion = TextoDecimal(static_cast<double>(R.Cortes) / static_cast<double>(R.Tiradas), 6);
  // The share is already set and reads as zero here; the estimate and its band need at least one
  // crossing, since the lines crossed are their divisor.
  if (R.Cortes == 0) return c;
  c.Cortes = std::to_string(R.Cortes);
  c.Lineas = std::to_string(R.Lineas);
  c.Estima = TextoReal(LeeReal6(EstimaPiLaboratorio(R.Tiradas, R.Lineas, Longitud, Separacion)));
  const Banda95 b = BandaAguja(R.Tiradas, R.Cortes, R.Lineas, Longitud, Separacion);
  c.Banda = Une({"de ", TextoDecimal(static_cast<double>(b.Bajo), 6), " a ",
                 TextoDecimal(static_cast<double>(b.Alto), 6)});
  return c;
}

std::string AnuncioLaboratorio(const CifrasLaboratorio& c, int64_t Tirados) {
  const std::string tirados = std::to_string(Tirados);
  // The estimate's text carries leading blanks for its box, which the sentence drops. The empty
  // case is tested first because substr would throw on the npos that the search returns.
  const std::string estima =
      c.Estima.empty() ? std::string() : c.Estima.substr(c.Estima.find_first_not_of(' '));
  // Tirados is this press's count and c.Tiradas the running total. One throw uses a whole singular
  // phrase and leaves the second piece empty; 20 gives "20" and then " agujas tiradas. ".
  return Une({Tirados == 1 ? "1 aguja tirada. " : tirados, Tirados == 1 ? "" : " agujas tiradas. ",
              "Número de Tiradas ", c.Tiradas, ", Número de Cortes ",
              c.Cortes.empty() ? "0" : c.Cortes, ", Líneas cruzadas ",
              c.Lineas.empty() ? "0" : c.Lineas, estima.empty() ? "" : ", Valor de PI actual ",
              estima, ". Cortan ", c.Proporcion, " de las tiradas; la probabilidad teórica es ",
              c.Probabilidad, c.Banda.empty() ? "" : ". Banda del 95 %: ", c.Banda, "."});
}

std::string DescripcionSuelo(Real6 Longitud, Real6 Separacion, size_t Vistas, size_t Cortan,
                             size_t Ultimas) {
  const std::string cabeza =
      Une({"El suelo, rayado cada ", TextoDeMedida(Separacion), ", con las agujas de longitud ",
           TextoDeMedida(Longitud), " a escala"});
  if (Vistas == 0) return Une({cabeza, ": aún no hay ninguna aguja."});
  // Cortan must not exceed Vistas, or the unsigned difference wraps to a huge number. The closing
  // clause appears only when older needles are also in view: with 100 shown and 20 from the last
  // press it names the 20, with 20 of 20 it is left out.
  return Une({cabeza, ": ", Cuenta(Vistas), Vistas == 1 ? " aguja, " : " agujas, ", Cuenta(Cortan),
              " en naranja porque cortan alguna línea y ", Cuenta(Vistas - Cortan),
              " en azul porque no cortan ninguna",
              Ultimas < Vistas ? "; las " : "", Ultimas < Vistas ? Cuenta(Ultimas) : "",
              Ultimas < Vistas ? " de la última tirada, más vivas" : "", "."});
}

std::string DescripcionEspacio(Real6 Longitud, Real6 Separacion, size_t Vistas, size_t Cortan) {
  const std::string l = TextoDeMedida(Longitud), d = TextoDeMedida(Separacion);
  const std::string cabeza = Une(
      {"El espacio muestral: el ángulo de la aguja de 0 a 360 grados a lo ancho y la posición y "
       "de 0 a ",
       d, " a lo alto. La zona sombreada, entre las curvas y = −", l, "·sen θ e y = ", d, " − ", l,
       "·sen θ, es donde la aguja corta; ocupa ",
       TextoDecimal(static_cast<double>(ProbabilidadDeCorte(Longitud, Separacion)), 6),
       " del rectángulo, la probabilidad de corte",
       LeeReal6(Longitud) > LeeReal6(Separacion)
           ? ", y sus partes más oscuras las de 2 líneas o más"
           : ""});
  if (Vistas == 0) return Une({cabeza, ". Aún no hay ningún punto."});
  return Une({cabeza, ". ", Cuenta(Vistas), Vistas == 1 ? " punto, " : " puntos, ", Cuenta(Cortan),
              " en naranja dentro de la zona y ", Cuenta(Vistas - Cortan),
              " en azul fuera de ella."});
}

std::string CsvLaboratorio(std::span<const AgujaVista> Agujas, Real6 Longitud, Real6 Separacion) {
  // The escape \xBF ends at the T because T is no hexadecimal digit; a heading starting with A to
  // F would be swallowed into it.
  std::string r = "\xEF\xBB\xBFTirada;y;Ángulo;Corta;Líneas cruzadas\r\n";
  // 56 bytes a row is only a guess to avoid regrowth; longer rows still fit.
  r.reserve(r.size() + Agujas.size() * 56);
  for (const AgujaVista& a : Agujas) {
    // The view's own Y and Grados are approximations for drawing, so the exact values are made
    // again from K1 and K2 with the given length and spacing. The verdict and the line count come
    // from the stored Lineas.
    const TiradaLaboratorio t = TiraLaboratorioDeEstados(a.K1, a.K2, Longitud, Separacion);
    r += std::to_string(a.Numero);
    r += ';';
    r += Exacto(static_cast<double>(LeeReal6(t.Y)));
    r += ';';
    r += Exacto(static_cast<double>(LeeReal6(t.Deg)));
    r += ';';
    r += a.Lineas > 0 ? "SI" : "NO";
    r += ';';
    r += std::to_string(a.Lineas);
    r += "\r\n";
  }
  return r;
}
