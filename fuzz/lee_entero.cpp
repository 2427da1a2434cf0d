// LeeEntero on any text: every text that it accepts denotes the value it gives,
// and every other text gets its error with the whole text in the message.
// The forms are read here again, in another way: by the digits' count and a
// comparison of digit strings, with no arithmetic that could overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "error.h"
#include "textos.h"

namespace {

bool SoloCifras(const std::string& t, bool Hexadecimales) {
  for (char c : t) {
    const bool decimal = c >= '0' && c <= '9';
    const bool letra = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!decimal && !(Hexadecimales && letra)) return false;
  }
  return !t.empty();
}

std::string SinCerosDelante(const std::string& t) {
  const size_t primero = t.find_first_not_of('0');
  return primero == std::string::npos ? "0" : t.substr(primero);
}

int Valor(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

std::optional<int32_t> Esperado(const std::string& Texto) {
  const size_t inicio = Texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return std::nullopt;
  std::string resto = Texto.substr(inicio);
  if (resto[0] == '$') {
    const std::string cifras = resto.substr(1);
    if (!SoloCifras(cifras, true)) return std::nullopt;
    const std::string n = SinCerosDelante(cifras);
    if (n.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : n) v = v << 4 | static_cast<uint32_t>(Valor(c));
    return static_cast<int32_t>(v);
  }
  bool negativo = false;
  if (resto[0] == '+' || resto[0] == '-') {
    negativo = resto[0] == '-';
    resto.erase(0, 1);
  }
  if (!SoloCifras(resto, false)) return std::nullopt;
  const std::string n = SinCerosDelante(resto);
  if (n.size() > 10 || (n.size() == 10 && n > "2147483647")) return std::nullopt;
  int64_t v = 0;
  for (char c : n) v = v * 10 + Valor(c);
  return static_cast<int32_t>(negativo ? -v : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Tamano) {
  const std::string texto(reinterpret_cast<const char*>(Datos), Tamano);
  const std::optional<int32_t> esperado = Esperado(texto);
  try {
    const int32_t leido = LeeEntero(texto);
    if (!esperado || *esperado != leido) std::abort();
  } catch (const ErrorLanzil& e) {
    if (esperado) std::abort();
    // what() is a C string: a text with a NUL byte shows up to that byte.
    const std::string mensaje = "'" + texto + "' is not a valid integer value";
    if (std::string(e.what()) != mensaje.c_str()) std::abort();
  }
  return 0;
}
