#pragma once
// The laboratory's two measures, the needle's length and the lines' spacing, read from
// what the user types: a whole number or a decimal with a comma or a point ("31",
// "2,5", "0.75"), from 0,001 to 1000000, with at most 6 decimals, blanks allowed on
// either side. Each is held as the Real6 nearest to the decimal's exact value, ties
// away from zero as every hold rounds; whole numbers are exact.
#include <optional>
#include <string>

#include "real6.h"

struct LecturaMedida {
  std::optional<Real6> Valor;
  std::string Mensaje;  // without a value: what is wrong, in a sentence
};

inline constexpr int DecimalesMedida = 6;
// The range, in thousandths: 0,001 to 1000000.
inline constexpr long long MinimoMedidaMilesimas = 1;
inline constexpr long long MaximoMedidaMilesimas = 1000000000;

// Que names the measure at the start of the sentence: "La longitud de la aguja".
LecturaMedida LeeMedida(const std::string& Que, const std::string& Texto);

// The names the pages give their two boxes, for Que.
inline constexpr const char* QueLongitud = "La longitud de la aguja";
inline constexpr const char* QueSeparacion = "La separación entre líneas";

// A held measure as the user would type it back: up to six decimals, a decimal
// comma, no trailing zeros ("31", "2,5"). LeeMedida reads it back to the same Real6.
std::string TextoDeMedida(Real6 x);

// The Real6 nearest to Entero / 10^Decimales, ties away from zero, for
// 0 < Entero < 2^40 and 0 <= Decimales <= 6.
Real6 Real6DeDecimal(long long Entero, int Decimales);
