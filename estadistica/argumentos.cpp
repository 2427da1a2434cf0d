/*
 * Reads whole numbers typed as text and gives back either the value or a sentence saying what is
 * wrong. LeeCuenta handles 32-bit counts through LeeEntero, while LeeDesde accumulates 64-bit ones
 * itself; both use PareceEntero to tell a number out of range from a text that is no number. The
 * other two functions check products and sums of counts already read.
 */
#include "argumentos.h"

#include "cita.h"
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
  // A sign with no digit after it is no number.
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
    // A failed reading may still be digits too large for LeeEntero; those get the range sentence,
    // while \"12a\" gets the one about whole numbers.
    esNumero = PareceEntero(Texto);
  }
  if (!esNumero) return {std::nullopt, Que + " debe ser un número entero: " + Cita(Texto)};
  return {std::nullopt, Que + " debe estar entre " + std::to_string(Minimo) + " y " +
                            std::to_string(Maximo) + ": " + Cita(Texto)};
}

std::optional<std::string> DemasiadasTiradas(int32_t Tiradas, int32_t Experimentos) {
  // Widened before multiplying: 100000 experiments of 100000 throws make 10^10, beyond 32 bits.
  const int64_t todas = int64_t{Experimentos} * Tiradas;
  if (todas <= TopeTiradas) return std::nullopt;
  return "Demasiadas tiradas: " + std::to_string(Experimentos) + " experimentos de " +
         std::to_string(Tiradas) + " tiradas son " + std::to_string(todas) +
         ", y el total no puede pasar de " + std::to_string(TopeTiradas);
}

LecturaDesde LeeDesde(const std::string& Que, const std::string& Texto, int64_t Maximo) {
  const std::string rango =
      Que + " debe estar entre 0 y " + std::to_string(Maximo) + ": " + Cita(Texto);
  // Past this check the text is blanks, an optional sign and digits, so the code below can index
  // and subtract '0' without testing again.
  if (!PareceEntero(Texto))
    return {std::nullopt, Que + " debe ser un número entero: " + Cita(Texto)};
  size_t i = Texto.find_first_not_of(' ');
  if (Texto[i] == '-') {
    // "-0" is 0; any other negative is out of range.
    if (Texto.find_first_not_of('0', i + 1) != std::string::npos) return {std::nullopt, rango};
    return {0, {}};
  }
  if (Texto[i] == '+') ++i;
  int64_t n = 0;
  for (; i < Texto.size(); ++i) {
    // Tested before multiplying, so n cannot overflow. With Maximo 100 and n = 10, a next 0
    // compares 10 with 100 / 10 = 10 and passes, while a 1 compares it with 99 / 10 = 9 and is
    // refused.
    if (n > (Maximo - (Texto[i] - '0')) / 10) return {std::nullopt, rango};
    n = n * 10 + (Texto[i] - '0');
  }
  return {n, {}};
}

std::optional<std::string> PasaDelTope(int64_t Desde, int64_t Total, int64_t Tope) {
  if (Desde + Total <= Tope) return std::nullopt;
  return "Las tiradas pasan del final de la secuencia: tras " + std::to_string(Desde) +
         " tiradas, " + std::to_string(Total) + " más llegan a la tirada " +
         std::to_string(Desde + Total) + ", y la última no puede pasar de la " +
         std::to_string(Tope);
}
