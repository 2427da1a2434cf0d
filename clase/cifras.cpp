/*
 * Writes a number with the significant digits asked for: 0.00123 with 3 takes 3 - 1 + 3 = 5
 * decimals, "0,00123".
 */
#include "cifras.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string TextoCifras(double v, int Cifras) {
  const int decimales =
      v > 0 ? std::max(0, Cifras - 1 - static_cast<int>(std::floor(std::log10(v)))) : Cifras - 1;
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", decimales, v);
  std::string r = t;
  std::replace(r.begin(), r.end(), '.', ',');
  return r;
}
