#include "grupos.h"

#include "argumentos.h"
#include "cuentas.h"

namespace {

std::optional<std::string> DemasiadasDeLaClase(const Clase& c) {
  const int64_t todas = int64_t{c.Grupos} * c.Tiradas;
  if (todas <= TopeTiradas) return std::nullopt;
  return "Demasiadas tiradas: " + std::to_string(c.Grupos) + " grupos de " +
         std::to_string(c.Tiradas) + " tiradas son " + std::to_string(todas) +
         ", y el total no puede pasar de " + std::to_string(TopeTiradas);
}

}  // namespace

LecturaClase LeeClase(const std::string& TextoGrupos, const std::string& TextoTiradas) {
  const LecturaCuenta g = LeeCuenta("El número de grupos", TextoGrupos, 1, MaximoGrupos);
  if (!g.Valor) return {std::nullopt, g.Mensaje};
  const LecturaCuenta m = LeeCuenta("El número de tiradas por grupo", TextoTiradas, 1, TopeTiradas);
  if (!m.Valor) return {std::nullopt, m.Mensaje};
  const Clase c{*g.Valor, *m.Valor};
  if (auto exceso = DemasiadasDeLaClase(c)) return {std::nullopt, *exceso};
  return {c, {}};
}

std::string TituloGrupo(int32_t Grupo, int32_t Grupos) {
  return "Grupo " + std::to_string(Grupo) + " de " + std::to_string(Grupos);
}

LecturaEnlace LeeEnlaceGrupo(const std::string& TextoGrupo, const std::string& TextoGrupos,
                             const std::string& TextoTiradas) {
  const auto aviso = [](const std::string& porque) {
    return LecturaEnlace{std::nullopt,
                         "El enlace del grupo no vale (" + porque +
                             "): la página se abre como siempre, desde el principio de la "
                             "secuencia."};
  };
  const LecturaClase c = LeeClase(TextoGrupos, TextoTiradas);
  if (!c.Valor) return aviso(c.Mensaje);
  const LecturaCuenta g = LeeCuenta("El grupo", TextoGrupo, 1, c.Valor->Grupos);
  if (!g.Valor) return aviso(g.Mensaje);
  EnlaceGrupo e{*c.Valor, *g.Valor, DesdeDelGrupo(*c.Valor, *g.Valor),
                TituloGrupo(*g.Valor, c.Valor->Grupos)};
  return {e, {}};
}
