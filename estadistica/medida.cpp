#include "medida.h"

#include <cstdint>

#include "cita.h"
#include "lienzo_svg.h"

namespace {

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Real6 Real6DeDecimal(long long Entero, int Decimales) {
  const uint64_t n = static_cast<uint64_t>(Entero);
  uint64_t q10 = 1;
  for (int i = 0; i < Decimales; ++i) q10 *= 10;
  // The value n / q10 times 2^k lies in [2^39, 2^40) for the least k that brings it
  // to 2^39 or more; with n < 2^40 and q10 <= 10^6 every product below stays under
  // 2^61.
  int k = 0;
  while ((n << k) < (q10 << 39)) ++k;
  // Twice the value's leading 40 bits, rounded down: adding one and halving rounds
  // to nearest with ties away from zero.
  uint64_t doble = (n << (k + 1)) / q10;
  uint64_t m = (doble + 1) >> 1;
  if (m >> 40) {  // rounded up to 2^40: one binade up
    m >>= 1;
    --k;
  }
  const uint64_t fraccion = m & ((uint64_t{1} << 39) - 1);
  const int E = 39 - k + 129;
  return Real6::DeBytes(static_cast<uint8_t>(E), static_cast<uint8_t>(fraccion),
                        static_cast<uint8_t>(fraccion >> 8), static_cast<uint8_t>(fraccion >> 16),
                        static_cast<uint8_t>(fraccion >> 24),
                        static_cast<uint8_t>((fraccion >> 32) & 0x7F));
}

LecturaMedida LeeMedida(const std::string& Que, const std::string& Texto) {
  const std::string comillas = ": " + Cita(Texto);
  const auto falla = [&](const std::string& Por) { return LecturaMedida{std::nullopt, Que + Por}; };
  const std::string noEsNumero =
      " debe ser un número, entero o con decimales tras una coma o un punto (31, 2,5 o 0.75)" +
      comillas;
  const std::string fueraDeRango = " debe estar entre 0,001 y 1000000" + comillas;

  size_t i = Texto.find_first_not_of(' ');
  const size_t fin = Texto.find_last_not_of(' ') + 1;
  if (i == std::string::npos) return falla(noEsNumero);
  bool negativo = false;
  if (Texto[i] == '+' || Texto[i] == '-') negativo = Texto[i++] == '-';
  // The whole part, at least one digit, leading zeros free.
  const size_t inicioEntero = i;
  while (i < fin && EsDigito(Texto[i])) ++i;
  const size_t finEntero = i;
  size_t inicioDecimales = i, finDecimales = i;
  if (i < fin && (Texto[i] == ',' || Texto[i] == '.')) {
    inicioDecimales = ++i;
    while (i < fin && EsDigito(Texto[i])) ++i;
    finDecimales = i;
    if (finDecimales == inicioDecimales) return falla(noEsNumero);
  }
  if (i != fin || finEntero == inicioEntero) return falla(noEsNumero);
  const int decimales = static_cast<int>(finDecimales - inicioDecimales);
  if (decimales > DecimalesMedida)
    return falla(" admite como mucho " + std::to_string(DecimalesMedida) + " decimales" + comillas);

  // The value in millionths, exactly; a whole part of more than seven digits (leading
  // zeros aside) is out of range whatever follows.
  size_t primera = inicioEntero;
  while (primera < finEntero && Texto[primera] == '0') ++primera;
  if (finEntero - primera > 7) return falla(fueraDeRango);
  long long entero = 0;
  for (size_t j = primera; j < finEntero; ++j) entero = entero * 10 + (Texto[j] - '0');
  long long fraccion = 0;
  for (size_t j = inicioDecimales; j < finDecimales; ++j)
    fraccion = fraccion * 10 + (Texto[j] - '0');
  long long escala = 1;
  for (int j = 0; j < decimales; ++j) escala *= 10;
  const long long valor = entero * escala + fraccion;  // the value times 10^decimales
  // 0,001 <= valor / escala <= 1000000, compared in whole numbers.
  if (negativo || valor * 1000 < MinimoMedidaMilesimas * escala ||
      valor * 1000 > MaximoMedidaMilesimas * escala)
    return falla(fueraDeRango);
  return {Real6DeDecimal(valor, decimales), {}};
}

std::string TextoDeMedida(Real6 x) {
  // Every measure read lies below 2^20, where half a unit of the Real6 is under
  // 5e-7: six decimals give back the decimal it was read from.
  std::string r = TextoDecimal(static_cast<double>(LeeReal6(x)), DecimalesMedida);
  while (r.back() == '0') r.pop_back();
  if (r.back() == ',') r.pop_back();
  return r;
}
