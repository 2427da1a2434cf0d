#pragma once
// The exact decimal value of Significando × 2^Potencia, as every digit of it:
// Cifras (no leading zeros, "0" for zero) times 10^Desplazamiento. Plain big
// integers in base 10^9, slow and simple, for checking conversions.
#include <cstdint>
#include <string>

struct DecimalExacto {
  std::string Cifras;
  int Desplazamiento = 0;
};

DecimalExacto DecimalDe(uint64_t Significando, int Potencia);
