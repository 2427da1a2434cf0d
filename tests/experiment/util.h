#pragma once
// Small helpers shared by the experiment's tests.
#include <cstdio>
#include <string>

#include "real6.h"

inline Real6 Bytes6(unsigned b0, unsigned b1, unsigned b2, unsigned b3, unsigned b4, unsigned b5) {
  return Real6::DeBytes(b0, b1, b2, b3, b4, b5);
}

inline std::string HexReal6(const Real6& r) {
  char s[18];
  std::snprintf(s, sizeof s, "%02X %02X %02X %02X %02X %02X", r.Bytes[0], r.Bytes[1], r.Bytes[2],
                r.Bytes[3], r.Bytes[4], r.Bytes[5]);
  return s;
}

// A value written with the given number of significant digits, as the tables give them.
inline std::string Cifras(Extended x, int digitos = 9) {
  char s[40];
  std::snprintf(s, sizeof s, "%.*Lg", digitos, static_cast<long double>(x));
  return s;
}

// An exact decimal of a dyadic extended value, for comparing with the tables' exact values.
inline std::string Exacto(Extended x) {
  char s[200];
  std::snprintf(s, sizeof s, "%.100Lf", static_cast<long double>(x));
  std::string t = s;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t;
}
