/*
 * Reads the texts that describe a class, from the page's boxes or a group's link, into checked
 * values. Both ways go through LeeGruposYTiradas and LeeAguja, joined by ConAguja, so they share
 * the same limits and sentences. A result holds a value or a message; only an absent needle has
 * neither, and that is not an error.
 */
#include "grupos.h"

#include "argumentos.h"
#include "cuentas.h"
#include "medida.h"

namespace {

std::optional<std::string> DemasiadasDeLaClase(const Clase& c) {
  // Widened before multiplying: 100 groups of 2147483647 throws are 214748364700, far past 32
  // bits.
  const int64_t todas = int64_t{c.Grupos} * c.Tiradas;
  if (todas <= TopeTiradas) return std::nullopt;
  return "Demasiadas tiradas: " + std::to_string(c.Grupos) + " grupos de " +
         std::to_string(c.Tiradas) + " tiradas son " + std::to_string(todas) +
         ", y el total no puede pasar de " + std::to_string(TopeTiradas);
}

bool EnBlanco(const std::string& t) {
  return t.find_first_not_of(" \t") == std::string::npos;
}

// A class read, then its needle.
LecturaClase ConAguja(LecturaClase c, const LecturaAguja& a) {
  if (!c.Valor) return c;
  // Judged by the message, not the value: without either, no needle was given and the class
  // stands.
  if (!a.Mensaje.empty()) return {std::nullopt, a.Mensaje};
  c.Valor->Aguja = a.Valor;
  return c;
}

LecturaClase LeeGruposYTiradas(const std::string& TextoGrupos, const std::string& TextoTiradas) {
  const LecturaCuenta g = LeeCuenta("El número de grupos", TextoGrupos, 1, MaximoGrupos);
  if (!g.Valor) return {std::nullopt, g.Mensaje};
  const LecturaCuenta m = LeeCuenta("El número de tiradas por grupo", TextoTiradas, 1, TopeTiradas);
  if (!m.Valor) return {std::nullopt, m.Mensaje};
  const Clase c{*g.Valor, *m.Valor, std::nullopt};
  // Both counts can be within their limits and the product still too large, so it is tested last.
  if (auto exceso = DemasiadasDeLaClase(c)) return {std::nullopt, *exceso};
  return {c, {}};
}

}  // namespace

LecturaAguja LeeAguja(const std::optional<std::string>& TextoLongitud,
                      const std::optional<std::string>& TextoSeparacion) {
  if (!TextoLongitud && !TextoSeparacion) return {};
  if (!TextoLongitud || !TextoSeparacion)
    return {std::nullopt, std::string(TextoLongitud ? "Falta la separación entre líneas"
                                                    : "Falta la longitud de la aguja") +
                              ": las dos medidas del laboratorio van juntas, o ninguna"};
  const LecturaMedida l = LeeMedida(QueLongitud, *TextoLongitud);
  if (!l.Valor) return {std::nullopt, l.Mensaje};
  const LecturaMedida d = LeeMedida(QueSeparacion, *TextoSeparacion);
  if (!d.Valor) return {std::nullopt, d.Mensaje};
  return {MedidasAguja{*l.Valor, *d.Valor}, {}};
}

LecturaClase LeeClase(const std::string& TextoGrupos, const std::string& TextoTiradas,
                      const std::string& TextoLongitud, const std::string& TextoSeparacion) {
  // A blank box is a measure not given.
  const auto dada = [](const std::string& t) {
    // Two blank boxes become two absent measures, so no needle; one blank box is refused as a
    // measure missing. A link's measures skip this step, so there a blank text still counts as
    // given.
    return EnBlanco(t) ? std::nullopt : std::optional<std::string>(t);
  };
  return ConAguja(LeeGruposYTiradas(TextoGrupos, TextoTiradas),
                  LeeAguja(dada(TextoLongitud), dada(TextoSeparacion)));
}

std::string TituloGrupo(int32_t Grupo, int32_t Grupos) {
  return "Grupo " + std::to_string(Grupo) + " de " + std::to_string(Grupos);
}

LecturaEnlace LeeEnlaceGrupo(const std::string& TextoGrupo, const std::string& TextoGrupos,
                             const std::string& TextoTiradas,
                             const std::optional<std::string>& TextoLongitud,
                             const std::optional<std::string>& TextoSeparacion) {
  const auto aviso = [](const std::string& porque) {
    return LecturaEnlace{std::nullopt,
                         "El enlace del grupo no vale (" + porque +
                             "): la página se abre como siempre, desde el principio de la "
                             "secuencia."};
  };
  const LecturaClase c = ConAguja(LeeGruposYTiradas(TextoGrupos, TextoTiradas),
                                  LeeAguja(TextoLongitud, TextoSeparacion));
  if (!c.Valor) return aviso(c.Mensaje);
  // Needs the class already read, since the upper limit is its own number of groups: group 7 of 6
  // is refused here.
  const LecturaCuenta g = LeeCuenta("El grupo", TextoGrupo, 1, c.Valor->Grupos);
  if (!g.Valor) return aviso(g.Mensaje);
  // Group 3 with 1000 throws each starts after (3 - 1) · 1000 = 2000 throws.
  EnlaceGrupo e{*c.Valor, *g.Valor, DesdeDelGrupo(*c.Valor, *g.Valor),
                TituloGrupo(*g.Valor, c.Valor->Grupos)};
  return {e, {}};
}
