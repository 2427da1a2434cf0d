/*
 * Builds the two full-tally notices from a shared opening and closing, with each notice adding its
 * own middle clause.
 */
#include "avisos.h"

#include "cuentas.h"
#include "textos.h"

namespace {

// The character after a hex escape must not be a hex digit, or it would join the escape.
std::string Tope() {
  return "N\xFAmero de Tiradas ha llegado a " + TextoEntero(TopeTiradas) +
         ", lo m\xE1s que se puede contar";
}

const char* const Seguir = "Pulsa \xABPoner a 0\xBB para seguir tirando.";

}  // namespace

std::string AvisoTopeSV(int32_t Hechas, int32_t Pedidas) {
  return Tope() + ": la serie se ha parado tras hacer " + TextoEntero(Hechas) + " de las " +
         TextoEntero(Pedidas) + " tiradas pedidas. " + Seguir;
}

std::string AvisoTopeVer() {
  return Tope() + ", y no se hacen m\xE1s tiradas. " + Seguir;
}
