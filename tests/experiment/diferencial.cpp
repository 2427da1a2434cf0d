// The software extended arithmetic against the x87 unit, bit for bit: every
// operation on ten million operand sets, random and chosen, all 80 bits compared.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <string>

#include "extended_soft.h"
#include "extended_x87.h"

namespace {

// Fewer under the sanitizers, which slow every operation a hundredfold.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Operandos = 200000;
#else
constexpr int Operandos = 10000000;
#endif

std::string Hex(BitsExtended f) {
  char s[24];
  std::snprintf(s, sizeof s, "%04X %016llX", f.SignoExponente,
                static_cast<unsigned long long>(f.Significando));
  return s;
}

bool Iguales(BitsExtended a, BitsExtended b) {
  return a.Significando == b.Significando && a.SignoExponente == b.SignoExponente;
}

// Operands drawn from every class the format has, weighted towards the cases
// where rounding is hard: significands with few bits set (exact results and
// ties at the 64th bit), all-ones significands (carries out of the
// significand), exponents close together (cancellation) or far apart (sticky
// bits), the edges of the range (overflow, denormal results), and the values
// the experiment itself forms.
class Generador {
 public:
  explicit Generador(uint64_t semilla) : azar_(semilla) {}

  uint64_t Bits() { return azar_(); }
  int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

  uint64_t Significando() {
    switch (Entre(0, 5)) {
      case 0: {  // a few significant bits: exact sums and products, and ties
        const int k = Entre(1, 34);
        return (uint64_t{1} << 63) | ((Bits() >> (64 - k)) << (63 - k));
      }
      case 1:  // runs of ones: carries on rounding
        return ~uint64_t{0} << Entre(0, 40);
      case 2:  // 1.000...0xx
        return (uint64_t{1} << 63) | (Bits() >> Entre(40, 63));
      default:
        return Bits() | (uint64_t{1} << 63);
    }
  }

  BitsExtended Finito(int eMin = 1, int eMax = 0x7FFE) {
    return {Significando(), static_cast<uint16_t>((Bits() & 1 ? 0x8000 : 0) | Entre(eMin, eMax))};
  }

  BitsExtended Especial() {
    const uint16_t s = Bits() & 1 ? 0x8000 : 0;
    switch (Entre(0, 8)) {
      case 7:  // unnormal: the unit takes it for an invalid operand
        return {Bits() >> 1, static_cast<uint16_t>(s | Entre(1, 0x7FFE))};
      case 8:  // pseudo-infinity or pseudo-NaN, invalid as well
        return {Bits() >> Entre(1, 63), static_cast<uint16_t>(s | 0x7FFF)};
      case 0:
        return {0, s};  // zero
      case 1:
        return {Bits() >> Entre(1, 63), s};  // denormal
      case 2:
        return {uint64_t{1} << 63, static_cast<uint16_t>(s | 0x7FFF)};  // infinity
      case 3:                                                           // quiet NaN
        return {(uint64_t{3} << 62) | (Bits() >> Entre(2, 64 - 1)),
                static_cast<uint16_t>(s | 0x7FFF)};
      case 4:  // signalling NaN
        return {(uint64_t{1} << 63) | (Bits() >> 2) | 1, static_cast<uint16_t>(s | 0x7FFF)};
      case 5:  // near the top of the range
        return Finito(0x7FF0, 0x7FFE);
      default:  // near the bottom
        return Finito(1, 64);
    }
  }

  // The experiment's own values: draws, angles in degrees and radians, pi,
  // 1/360, pixel sizes, tallies.
  BitsExtended DelExperimento() {
    const uint32_t k = static_cast<uint32_t>(Bits());
    const long double r = static_cast<long double>(k) * 0x1p-32L;
    switch (Entre(0, 5)) {
      case 0:
        return BitsDe(r);
      case 1:
        return BitsDe(r * 360.0L);
      case 2:
        return BitsDe(r * 720.0L);
      case 3:
        return {0xC90FDAA22168C235u, 0x4000};  // pi
      case 4:
        return {0xB60B60B60B60B60Bu, 0x3FF6};  // 1/360
      default:
        return BitsDe(static_cast<long double>(static_cast<int32_t>(k >> Entre(0, 31))));
    }
  }

  BitsExtended Cualquiera() {
    const int c = Entre(0, 19);
    if (c < 2) return Especial();
    if (c < 4) return DelExperimento();
    return Finito();
  }

  // A pair whose exponents are close, so that the operation does real work.
  std::pair<BitsExtended, BitsExtended> Par() {
    BitsExtended a = Cualquiera(), b = Cualquiera();
    if (Entre(0, 2) && (a.SignoExponente & 0x7FFF) != 0x7FFF &&
        (b.SignoExponente & 0x7FFF) != 0x7FFF) {
      const int e = (a.SignoExponente & 0x7FFF) + Entre(-70, 70);
      b.SignoExponente =
          static_cast<uint16_t>((b.SignoExponente & 0x8000) | std::clamp(e, 1, 0x7FFE));
      if (!(b.Significando >> 63)) b.Significando |= uint64_t{1} << 63;
    }
    return {a, b};
  }

 private:
  std::mt19937_64 azar_;
};

template <class Hardware, class Software>
void CompruebaBinaria(const char* nombre, uint64_t semilla, Hardware h, Software s) {
  Generador g(semilla);
  int diferencias = 0;
  for (int i = 0; i < Operandos; ++i) {
    const auto [a, b] = g.Par();
    const BitsExtended rh = BitsDe(h(DeBitsX87(a), DeBitsX87(b)));
    const BitsExtended rs = BitsDe(s(DeBitsSoft(a), DeBitsSoft(b)));
    if (!Iguales(rh, rs) && ++diferencias <= 10)
      ADD_FAILURE() << nombre << " " << Hex(a) << ", " << Hex(b) << ": unit " << Hex(rh)
                    << ", software " << Hex(rs);
  }
  EXPECT_EQ(diferencias, 0) << nombre;
}

TEST(ExtendedSoftFrenteAlX87, Suma) {
  CompruebaBinaria(
      "+", 1, [](long double a, long double b) { return a + b; },
      [](ExtendedSoft a, ExtendedSoft b) { return a + b; });
}

TEST(ExtendedSoftFrenteAlX87, Resta) {
  CompruebaBinaria(
      "-", 2, [](long double a, long double b) { return a - b; },
      [](ExtendedSoft a, ExtendedSoft b) { return a - b; });
}

TEST(ExtendedSoftFrenteAlX87, Producto) {
  CompruebaBinaria(
      "*", 3, [](long double a, long double b) { return a * b; },
      [](ExtendedSoft a, ExtendedSoft b) { return a * b; });
}

TEST(ExtendedSoftFrenteAlX87, Cociente) {
  CompruebaBinaria(
      "/", 4, [](long double a, long double b) { return a / b; },
      [](ExtendedSoft a, ExtendedSoft b) { return a / b; });
}

TEST(ExtendedSoftFrenteAlX87, Comparaciones) {
  Generador g(5);
  int diferencias = 0;
  for (int i = 0; i < Operandos; ++i) {
    auto [a, b] = g.Par();
    if (i % 8 == 0) b = a;  // equal operands, and +0 against -0
    if (i % 8 == 1) b = {a.Significando, static_cast<uint16_t>(a.SignoExponente ^ 0x8000)};
    const long double ha = DeBitsX87(a), hb = DeBitsX87(b);
    const ExtendedSoft sa = DeBitsSoft(a), sb = DeBitsSoft(b);
    const unsigned h = (ha < hb) | (ha > hb) << 1 | (ha == hb) << 2 | (ha <= hb) << 3 |
                       (ha >= hb) << 4 | (ha != hb) << 5;
    const unsigned s = (sa < sb) | (sa > sb) << 1 | (sa == sb) << 2 | (sa <= sb) << 3 |
                       (sa >= sb) << 4 | (sa != sb) << 5;
    if (h != s && ++diferencias <= 10)
      ADD_FAILURE() << Hex(a) << " ? " << Hex(b) << ": unit " << h << ", software " << s;
  }
  EXPECT_EQ(diferencias, 0);
}

TEST(ExtendedSoftFrenteAlX87, TruncaAEntero) {
  Generador g(6);
  int diferencias = 0;
  for (int i = 0; i < Operandos; ++i) {
    BitsExtended a = g.Cualquiera();
    // Mostly around the 32-bit range, where the edges are.
    if (i % 16 != 0 && (a.SignoExponente & 0x7FFF) != 0x7FFF)
      a.SignoExponente =
          static_cast<uint16_t>((a.SignoExponente & 0x8000) | (16383 + g.Entre(-3, 31)));
    if (i % 64 == 0)
      a = BitsDe(static_cast<long double>(static_cast<int32_t>(g.Bits())) +
                 (g.Bits() & 1 ? 0.5L : -0.75L));
    int64_t h, s;
    try {
      h = Trunca(DeBitsX87(a));
    } catch (const ErrorLanzil&) {
      h = INT64_MIN;
    }
    try {
      s = Trunca(DeBitsSoft(a));
    } catch (const ErrorLanzil&) {
      s = INT64_MIN;
    }
    if (h != s && ++diferencias <= 10)
      ADD_FAILURE() << Hex(a) << ": unit " << h << ", software " << s;
  }
  EXPECT_EQ(diferencias, 0);
}

TEST(ExtendedSoftFrenteAlX87, Conversiones) {
  Generador g(7);
  int diferencias = 0;
  auto compara = [&](const char* que, long double h, ExtendedSoft s) {
    if (!Iguales(BitsDe(h), BitsDe(s)) && ++diferencias <= 10)
      ADD_FAILURE() << que << ": unit " << Hex(BitsDe(h)) << ", software " << Hex(BitsDe(s));
  };
  for (int i = 0; i < Operandos; ++i) {
    const uint64_t b = g.Bits() >> (i % 2 ? g.Entre(0, 63) : 0);
    const auto i32 = static_cast<int32_t>(b);
    const auto u32 = static_cast<uint32_t>(b);
    compara("int32", static_cast<long double>(i32), ExtendedSoft(i32));
    compara("uint32", static_cast<long double>(u32), ExtendedSoft(u32));
    compara("uint64", static_cast<long double>(b), ExtendedSoft(b));
    compara("int64", static_cast<long double>(static_cast<int64_t>(b)),
            ExtendedSoft(static_cast<int64_t>(b)));
    const auto bf = static_cast<uint32_t>(g.Bits());
    const auto f = std::bit_cast<float>(bf);
    // A signalling NaN changes on the way in, on either side, so it is skipped.
    if (!(f != f) || (bf & 0x00400000u)) compara("float", static_cast<long double>(f), f);
    const uint64_t bd = g.Bits() >> (i % 3 ? 0 : 11);
    const auto d = std::bit_cast<double>(bd);
    if (!(d != d) || (bd & (uint64_t{1} << 51))) compara("double", static_cast<long double>(d), d);
  }
  EXPECT_EQ(diferencias, 0);
}

// Out to double, rounded to nearest as the unit stores it: across double's whole
// range, its denormals and beyond, and the special operands (a NaN only as a NaN).
TEST(ExtendedSoftFrenteAlX87, ADouble) {
  Generador g(8);
  int diferencias = 0;
  for (int i = 0; i < Operandos; ++i) {
    const BitsExtended a = i % 8 == 0 ? g.Especial() : g.Finito(16383 - 1100, 16383 + 1030);
    const long double h = DeBitsX87(a);
    if (h != h) {  // a NaN, or an encoding the unit rejects
      if (!(ExtendedSoft::DeBits(a) != ExtendedSoft::DeBits(a))) continue;
      const double s = static_cast<double>(ExtendedSoft::DeBits(a));
      EXPECT_NE(s, s) << Hex(a);
      continue;
    }
    const auto dh = std::bit_cast<uint64_t>(static_cast<double>(h));
    const auto ds = std::bit_cast<uint64_t>(static_cast<double>(ExtendedSoft::DeBits(a)));
    if (dh != ds && ++diferencias <= 10)
      ADD_FAILURE() << Hex(a) << ": unit " << std::hex << dh << ", software " << ds;
  }
  EXPECT_EQ(diferencias, 0);
}

TEST(ExtendedSoftFrenteAlX87, CadenasDelExperimento) {
  // The throw's arithmetic, operation for operation, from random draws.
  const long double pi = DeBitsX87({0xC90FDAA22168C235u, 0x4000});
  const long double tercio = DeBitsX87({0xB60B60B60B60B60Bu, 0x3FF6});
  std::mt19937_64 azar(8);
  int diferencias = 0;
  for (int i = 0; i < Operandos / 10; ++i) {
    const auto k = static_cast<uint32_t>(azar());
    const int32_t alto = static_cast<int32_t>(azar() % 2000) + 121;
    const long double rh = static_cast<long double>(k) * 0x1p-32L;
    const ExtendedSoft rs = ExtendedSoft(k) * ExtendedSoft(0x1p-32L);
    const long double th = ((rh * 360.0L * 2.0f) * pi) * tercio;
    const ExtendedSoft ts =
        ((rs * ExtendedSoft(360) * ExtendedSoft(2.0f)) * DeBitsSoft(BitsDe(pi))) *
        DeBitsSoft(BitsDe(tercio));
    const long double yh = (rh * static_cast<long double>(alto - 120)) / 1.0L;
    const ExtendedSoft ys = (rs * ExtendedSoft(alto - 120)) / ExtendedSoft(1);
    for (auto [h, s] : {std::pair{rh, rs}, std::pair{th, ts}, std::pair{yh, ys}})
      if (!Iguales(BitsDe(h), BitsDe(s)) && ++diferencias <= 10)
        ADD_FAILURE() << k << ": unit " << Hex(BitsDe(h)) << ", software " << Hex(BitsDe(s));
  }
  EXPECT_EQ(diferencias, 0);
}

// Sine and cosine off the program's own angles: arguments across the unit's
// whole range, where the reduction takes many quotient bits. Correct rounding
// and the unit's last bit can part there, so this counts the raw differences
// and only fails when a result is more than one unit in the last place off.
TEST(ExtendedSoftFrenteAlX87, SenoYCosenoEnTodoElRango) {
  Generador g(9);
  int distintos = 0, lejos = 0;
  constexpr int N = Operandos / 20;
  for (int i = 0; i < N; ++i) {
    BitsExtended a = g.Finito(16383 - 40, 16383 + 62);
    if (i % 16 == 0) a = g.Especial();
    for (int f = 0; f < 2; ++f) {
      BitsExtended h, s;
      bool eh = false, es = false;
      try {
        h = BitsDe(f ? Coseno(DeBitsX87(a)) : Seno(DeBitsX87(a)));
      } catch (const ErrorLanzil&) {
        eh = true;
      }
      try {
        s = BitsDe(f ? Coseno(DeBitsSoft(a)) : Seno(DeBitsSoft(a)));
      } catch (const ErrorLanzil&) {
        es = true;
      }
      ASSERT_EQ(eh, es) << Hex(a);
      if (eh || Iguales(h, s)) continue;
      ++distintos;
      // One unit in the last place apart, also across a power of two.
      const auto siguiente = [](BitsExtended x, BitsExtended y) {
        if (x.SignoExponente == y.SignoExponente) return x.Significando + 1 == y.Significando;
        return y.SignoExponente == x.SignoExponente + 1 && x.Significando == ~uint64_t{0} &&
               y.Significando == uint64_t{1} << 63;
      };
      const bool vecinos = siguiente(h, s) || siguiente(s, h);
      if (!vecinos && ++lejos <= 10)
        ADD_FAILURE() << (f ? "cos " : "sin ") << Hex(a) << ": unit " << Hex(h) << ", software "
                      << Hex(s);
    }
  }
  std::printf("sine and cosine over the whole range: %d of %d results differ in the last bit\n",
              distintos, 2 * N);
  EXPECT_EQ(lejos, 0);
}

}  // namespace
