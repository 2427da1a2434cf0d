/*
 * Picks the picture format from the last four characters of a name, ignoring ASCII case.
 */
#include "formato.h"

namespace {

bool AcabaEn(std::string_view Nombre, std::string_view Final) {
  if (Nombre.size() < Final.size()) return false;
  const std::string_view cola = Nombre.substr(Nombre.size() - Final.size());
  for (size_t i = 0; i < Final.size(); ++i) {
    // Just the name is lowered, so Final must be given in lower case to match.
    const char c = cola[i] >= 'A' && cola[i] <= 'Z' ? char(cola[i] - 'A' + 'a') : cola[i];
    if (c != Final[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<FormatoCurva> FormatoDe(std::string_view Nombre) {
  if (AcabaEn(Nombre, ".svg")) return FormatoCurva::Svg;
  if (AcabaEn(Nombre, ".png")) return FormatoCurva::Png;
  return std::nullopt;
}
