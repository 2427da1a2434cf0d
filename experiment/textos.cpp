#include "textos.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

std::string TextoEntero(int32_t n) {
  char buf[12];
  const auto fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
  return std::string(buf, fin);
}

namespace {

constexpr uint64_t Pot10Entera(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// 10^n by squaring; exact in extended up to 10^27, which is all that finite
// Real6 values need.
Extended Pot10(int n) {
  Extended r = 1.0, base = 10.0;
  for (; n; n >>= 1, base = base * base)
    if (n & 1) r = r * base;
  return r;
}

// The power of two of a positive finite value: 2^e <= v < 2^(e+1).
int PotenciaDeDos(Extended v) {
  const BitsExtended f = BitsDe(v);
  const int campo = f.SignoExponente & 0x7FFF;
  if (campo != 0) return campo - 16383;
  return -16382 - std::countl_zero(f.Significando);  // denormal
}

// v rounded to an integer, ties to even, for 2^56 <= v < 2^61.
uint64_t RedondeaEntero(Extended v) {
  const BitsExtended f = BitsDe(v);
  const int desplaza = 63 - ((f.SignoExponente & 0x7FFF) - 16383);
  const uint64_t mitad = uint64_t{1} << (desplaza - 1);
  const uint64_t resto = f.Significando & ((mitad << 1) - 1);
  uint64_t n = f.Significando >> desplaza;
  if (resto > mitad || (resto == mitad && (n & 1))) ++n;
  return n;
}

void Rellena(char (&Texto)[LargoTextoReal], const char* palabra) {
  const size_t largo = std::strlen(palabra);
  std::memset(Texto, ' ', LargoTextoReal - largo);
  std::memcpy(Texto + LargoTextoReal - largo, palabra, largo);
}

}  // namespace

void EscribeTextoReal(Extended x, char (&Texto)[LargoTextoReal]) {
  BitsExtended f = BitsDe(x);
  const bool negativo = (f.SignoExponente & 0x8000) != 0;
  const int campo = f.SignoExponente & 0x7FFF;
  const bool bitEntero = (f.Significando >> 63) != 0;
  // Patterns that no operation produces are read as the unit reads them: an
  // unnormal, a pseudo-infinity and a pseudo-NaN (exponent not zero, leading bit
  // clear) are invalid operands, whose value is a NaN; a pseudo-denormal
  // (exponent zero, leading bit set) is worth what it would with exponent 1.
  // Without this the scaling below never ends on them: they are NaNs to the
  // arithmetic, and a NaN has no power of ten to divide away.
  if (campo != 0 && !bitEntero) return Rellena(Texto, "Nan");
  if (campo == 0x7FFF) {
    if ((f.Significando << 1) != 0) return Rellena(Texto, "Nan");
    return Rellena(Texto, negativo ? "-Inf" : "+Inf");
  }
  if (campo == 0 && bitEntero) {
    f.SignoExponente |= 1;
    x = DeBits(f);
  }

  Extended v = negativo ? -x : x;
  uint64_t cifras = 0;  // the 15 significant digits
  int exponente = 0;
  if (v != 0.0) {
    // Scale by powers of ten until 1 <= v < 16; 19728/65536 stands in for log10(2).
    int k = 0;
    for (;;) {
      const int j = std::clamp((PotenciaDeDos(v) * 19728) >> 16, -4096, 4096);
      if (j == 0) break;
      k += j;
      v = j > 0 ? v / Pot10(j) : v * Pot10(-j);
    }
    // 18 digits, or 19 from 10^18 on.
    const uint64_t N = RedondeaEntero(v * Extended(Pot10Entera(17)));
    const int digitos = N >= Pot10Entera(18) ? 19 : 18;
    cifras = N / Pot10Entera(digitos - 15);
    const uint64_t decimosexta = N / Pot10Entera(digitos - 16) % 10;
    int acarreo = 0;
    if (decimosexta >= 5 && ++cifras == Pot10Entera(15)) {
      cifras = Pot10Entera(14);
      acarreo = 1;
    }
    exponente = k + (digitos - 18) + acarreo;
  }

  // Zero, of either sign, is written with a blank.
  Texto[0] = negativo && cifras != 0 ? '-' : ' ';
  char* c = Texto + 16;
  for (int i = 0; i < 14; ++i, cifras /= 10) *c-- = static_cast<char>('0' + cifras % 10);
  Texto[2] = '.';
  Texto[1] = static_cast<char>('0' + cifras);
  Texto[17] = 'E';
  Texto[18] = exponente < 0 ? '-' : '+';
  unsigned magnitud = static_cast<unsigned>(exponente < 0 ? -exponente : exponente);
  for (int i = 22; i >= 19; --i, magnitud /= 10) Texto[i] = static_cast<char>('0' + magnitud % 10);
}

std::string TextoReal(Extended x) {
  char texto[LargoTextoReal];
  EscribeTextoReal(x, texto);
  return std::string(texto, LargoTextoReal);
}

namespace {

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

[[noreturn]] void ErrorConversion(std::string_view Texto) {
  throw ErrorLanzil("'" + std::string(Texto) + "' is not a valid integer value");
}

}  // namespace

int32_t LeeEntero(std::string_view Texto) {
  size_t i = 0;
  while (i < Texto.size() && Texto[i] == ' ') ++i;  // blanks only, not tabs
  if (i == Texto.size()) ErrorConversion(Texto);

  uint64_t valor = 0;
  if (Texto[i] == '$') {
    if (++i == Texto.size()) ErrorConversion(Texto);
    for (; i < Texto.size(); ++i) {
      const int d = ValorHex(Texto[i]);
      if (d < 0) ErrorConversion(Texto);
      valor = valor * 16 + static_cast<unsigned>(d);
      if (valor > 0xFFFFFFFFu) ErrorConversion(Texto);
    }
    return static_cast<int32_t>(static_cast<uint32_t>(valor));
  }

  bool negativo = false;
  if (Texto[i] == '+' || Texto[i] == '-') negativo = Texto[i++] == '-';
  if (i == Texto.size()) ErrorConversion(Texto);
  for (; i < Texto.size(); ++i) {
    if (Texto[i] < '0' || Texto[i] > '9') ErrorConversion(Texto);
    valor = valor * 10 + static_cast<unsigned>(Texto[i] - '0');
    if (valor > 2147483647u) ErrorConversion(Texto);
  }
  const auto magnitud = static_cast<int32_t>(valor);
  return negativo ? -magnitud : magnitud;
}
