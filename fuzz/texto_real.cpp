// TextoReal over every 80-bit pattern, canonical or not: it returns (a pattern
// that never does is caught by the fuzzer's time-out), always with 23
// characters of the fixed form. A canonical finite value reads back as the
// nearest text of 15 significant digits, worked out here from the value's exact
// decimal digits; a pattern that no operation produces gets its defined text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "decimal_exacto.h"
#include "textos.h"

namespace {

void Exige(bool Cierto) {
  if (!Cierto) std::abort();
}

bool Cifra(char c) {
  return c >= '0' && c <= '9';
}

// " d.ddddddddddddddE+dddd" or with "-" in the sign place.
void FormaFija(const std::string& t) {
  Exige(t.size() == LargoTextoReal);
  Exige(t[0] == ' ' || t[0] == '-');
  Exige(Cifra(t[1]) && t[2] == '.' && t[17] == 'E' && (t[18] == '+' || t[18] == '-'));
  for (int i = 3; i < 17; ++i) Exige(Cifra(t[i]));
  for (int i = 19; i < 23; ++i) Exige(Cifra(t[i]));
}

std::string ADerecha(const char* Palabra) {
  return std::string(LargoTextoReal - std::strlen(Palabra), ' ') + Palabra;
}

// Adds one to a string of digits that is not all nines.
std::string MasUno(std::string c) {
  for (size_t i = c.size(); i-- > 0;) {
    if (c[i] != '9') {
      ++c[i];
      return c;
    }
    c[i] = '0';
  }
  return c;
}

// The text of value m × 2^q, of either sign, rounded to its nearest 15 digits;
// where the value lies within Holgura (in units of the 15th digit) of the halfway
// point between two texts, either is taken.
void Cercano(const std::string& t, bool Negativo, uint64_t m, int q) {
  const DecimalExacto d = DecimalDe(m, q);
  const int exponente = static_cast<int>(d.Cifras.size()) - 1 + d.Desplazamiento;
  std::string quince = d.Cifras.substr(0, 15);
  quince.resize(15, '0');
  std::string resto = d.Cifras.size() > 15 ? d.Cifras.substr(15) : "";
  resto.resize(6, '0');
  const long cola = std::atol(resto.c_str());  // the rest, in millionths of the 15th digit
  const bool exacto = d.Cifras.find_first_not_of('0', 15) == std::string::npos;
  // Powers of ten up to 10^27 are exact in the scaling; beyond them the squarings
  // round, and a text may fall on the far side of halfway: by at most 0.0029 of
  // the last digit in 100,000 values sampled at random (60,000 of them at the
  // extremes of the range), so a fiftieth is allowed there.
  const long holgura = std::abs(exponente) <= 27 ? 1000 : 20000;

  auto texto = [&](std::string Cifras, int Exponente) {
    const char signo = Exponente < 0 ? '-' : '+';
    char e[8];
    std::snprintf(e, sizeof e, "%04d", std::abs(Exponente));
    return std::string(1, Negativo ? '-' : ' ') + Cifras[0] + "." + Cifras.substr(1) + "E" + signo +
           e;
  };
  const std::string abajo = texto(quince, exponente);
  const std::string arriba = quince == "999999999999999" ? texto("100000000000000", exponente + 1)
                                                         : texto(MasUno(quince), exponente);
  if (exacto) return Exige(t == abajo);
  if (cola < 500000 - holgura) return Exige(t == abajo);
  if (cola > 500000 + holgura) return Exige(t == arriba);
  Exige(t == abajo || t == arriba);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Tamano) {
  if (Tamano < 10) return 0;
  BitsExtended f{};
  std::memcpy(&f.Significando, Datos, 8);
  std::memcpy(&f.SignoExponente, Datos + 8, 2);
  const std::string t = TextoReal(DeBits(f));
  Exige(t.size() == LargoTextoReal);

  const bool negativo = (f.SignoExponente & 0x8000) != 0;
  const int campo = f.SignoExponente & 0x7FFF;
  const bool bitEntero = (f.Significando >> 63) != 0;
  if (campo != 0 && !bitEntero) return Exige(t == ADerecha("Nan")), 0;
  if (campo == 0x7FFF) {
    const bool infinito = (f.Significando << 1) == 0;
    Exige(t == (infinito ? ADerecha(negativo ? "-Inf" : "+Inf") : ADerecha("Nan")));
    return 0;
  }
  FormaFija(t);
  if (f.Significando == 0) return Exige(t == " 0.00000000000000E+0000"), 0;
  // A denormal's exponent is that of field 1, and so is a pseudo-denormal's.
  const int q = (campo == 0 ? 1 : campo) - 16383 - 63;
  Cercano(t, negativo, f.Significando, q);
  return 0;
}
