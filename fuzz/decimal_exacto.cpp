/*
 * Writes an integer times a power of two in decimal, digit for digit: the integer is split into
 * limbs, multiplied in small steps and then printed. A negative power multiplies by fives and
 * moves the decimal point, so no division ever loses a remainder.
 */
#include "decimal_exacto.h"

#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t Base = 1000000000;

// Little-endian limbs in base 10^9.
using Grande = std::vector<uint32_t>;

void Multiplica(Grande& n, uint32_t Factor) {
  uint64_t acarreo = 0;
  for (uint32_t& limbo : n) {
    // A limb below 10^9 times a 32-bit factor, plus the carry, stays under 2^62.
    const uint64_t p = uint64_t{limbo} * Factor + acarreo;
    limbo = static_cast<uint32_t>(p % Base);
    acarreo = p / Base;
  }
  while (acarreo) {
    n.push_back(static_cast<uint32_t>(acarreo % Base));
    acarreo /= Base;
  }
}

Grande DeEntero(uint64_t v) {
  Grande n;
  while (v) {
    n.push_back(static_cast<uint32_t>(v % Base));
    v /= Base;
  }
  return n;
}

std::string Texto(const Grande& n) {
  if (n.empty()) return "0";
  std::string t = std::to_string(n.back());
  char trozo[16];
  for (size_t i = n.size() - 1; i-- > 0;) {
    // Lower limbs keep their leading zeros: {5, 1} prints as 1000000005.
    std::snprintf(trozo, sizeof trozo, "%09u", n[i]);
    t += trozo;
  }
  return t;
}

}  // namespace

DecimalExacto DecimalDe(uint64_t Significando, int Potencia) {
  Grande n = DeEntero(Significando);
  DecimalExacto d;
  if (Potencia >= 0) {
    // Times 2^Potencia, up to 2^29 at a time.
    for (int p = Potencia; p > 0; p -= 29) Multiplica(n, uint32_t{1} << (p < 29 ? p : 29));
  } else {
    // m / 2^k = m × 5^k / 10^k, up to 5^13 at a time.
    for (int k = -Potencia; k > 0; k -= 13) {
      // 5^13 = 1220703125 still fits in 32 bits; 5^14 does not.
      uint32_t cinco = 1;
      for (int i = 0; i < (k < 13 ? k : 13); ++i) cinco *= 5;
      Multiplica(n, cinco);
    }
    // Trailing zeros stay: 4 × 2^-1 gives "20" with -1.
    d.Desplazamiento = Potencia;
  }
  d.Cifras = Texto(n);
  return d;
}
