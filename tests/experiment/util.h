#pragma once
// Small helpers shared by the experiment's tests.
#include <cstdio>
#include <string>
#include <vector>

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

// A value written with the given number of significant digits, as the tables give
// them. Through a double, which every target prints alike; the values checked
// this way are Real6 values, exact in a double, or need far fewer than its digits.
inline std::string Cifras(Extended x, int digitos = 9) {
  char s[40];
  std::snprintf(s, sizeof s, "%.*g", digitos, static_cast<double>(x));
  return s;
}

// The exact decimal of a finite extended value, worked out from its fields and not
// from the host's long double, which is another format on most targets: the value
// is M * 2^k, that is M * 2^k exactly for k >= 0 and M * 5^-k / 10^-k for k < 0.
inline std::string Exacto(Extended x) {
  const BitsExtended f = BitsDe(x);
  const int campo = f.SignoExponente & 0x7FFF;
  const int k = (campo ? campo : 1) - 16383 - 63;
  constexpr uint32_t Base = 1000000000;  // digits in groups of nine, lowest group first
  std::vector<uint32_t> n;
  for (uint64_t m = f.Significando; m; m /= Base) n.push_back(static_cast<uint32_t>(m % Base));
  const auto multiplica = [&n](uint32_t por) {
    uint64_t acarreo = 0;
    for (uint32_t& g : n) {
      const uint64_t v = uint64_t{g} * por + acarreo;
      g = static_cast<uint32_t>(v % Base);
      acarreo = v / Base;
    }
    if (acarreo) n.push_back(static_cast<uint32_t>(acarreo));
  };
  for (int i = 0; i < k; ++i) multiplica(2);
  for (int i = 0; i < -k; ++i) multiplica(5);

  std::string t = n.empty() ? "0" : std::to_string(n.back());
  for (size_t i = n.size(); i-- > 1;) {
    const std::string g = std::to_string(n[i - 1]);
    t += std::string(9 - g.size(), '0') + g;
  }
  if (k < 0) {
    const size_t decimales = static_cast<size_t>(-k);
    if (t.size() <= decimales) t = std::string(decimales + 1 - t.size(), '0') + t;
    // Built by parts: GCC 12 at -O3 takes an insert of the point for an overlapping copy.
    t = t.substr(0, t.size() - decimales) + '.' + t.substr(t.size() - decimales);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return (f.SignoExponente & 0x8000 ? "-" : "") + t;
}
