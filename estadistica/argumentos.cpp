#include "argumentos.h"

#include "cuentas.h"
#include "error.h"
#include "textos.h"

namespace {

// Digits, maybe signed, after any leading blanks: a number, though out of range,
// rather than a text that is none.
bool PareceEntero(const std::string& t) {
  size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (t[i] == '+' || t[i] == '-') ++i;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

LecturaCuenta LeeCuenta(const std::string& Que, const std::string& Texto, int32_t Minimo,
                        int32_t Maximo) {
  bool esNumero = false;
  try {
    const int32_t n = LeeEntero(Texto);
    if (n >= Minimo && n <= Maximo) return {n, {}};
    esNumero = true;
  } catch (const ErrorLanzil&) {
    esNumero = PareceEntero(Texto);
  }
  if (!esNumero) return {std::nullopt, Que + " debe ser un número entero: «" + Texto + "»"};
  return {std::nullopt, Que + " debe estar entre " + std::to_string(Minimo) + " y " +
                            std::to_string(Maximo) + ": «" + Texto + "»"};
}

std::optional<std::string> DemasiadasTiradas(int32_t Tiradas, int32_t Experimentos) {
  const int64_t todas = int64_t{Experimentos} * Tiradas;
  if (todas <= TopeTiradas) return std::nullopt;
  return "Demasiadas tiradas: " + std::to_string(Experimentos) + " experimentos de " +
         std::to_string(Tiradas) + " tiradas son " + std::to_string(todas) +
         ", y el total no puede pasar de " + std::to_string(TopeTiradas);
}
