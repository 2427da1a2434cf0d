#pragma once
// ExtendedSoft: the x87 80-bit format computed in portable integer code, so that
// a build without the unit (another compiler, another processor) gives the same
// bits. It keeps the unit's own encoding, and each operation rounds as the unit
// does under the program's control word: to nearest, ties to even, at 64 bits,
// every exception masked (an overflow gives an infinity, an invalid operation
// the unit's default NaN, a tiny result a denormal).
//
// Each operation has an inline path for finite normal operands, the only ones
// the experiment forms, and an out-of-line one for everything else.
#include <bit>
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "ancho128.h"
#include "bits_extended.h"
#include "error.h"

class ExtendedSoft;

// The inline paths are meant to be inlined, so that an operation on constants
// folds away and the throw's few operations run without calls.
#if defined(__GNUC__) || defined(__clang__)
#define LANZIL_EN_LINEA inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define LANZIL_EN_LINEA __forceinline
#else
#define LANZIL_EN_LINEA inline
#endif

namespace extended_soft_detalle {

inline constexpr int Sesgo = 16383;
inline constexpr int CampoMaximo = 0x7FFF;
inline constexpr uint64_t BitAlto = uint64_t{1} << 63;
inline constexpr uint16_t Signo = 0x8000;

// The unit's default NaN ("indefinite"), the answer to an invalid operation.
inline constexpr BitsExtended Indefinido{0xC000000000000000u, 0xFFFF};

// True for a finite, normal operand: exponent field 1 to 7FFE and leading bit 1.
constexpr bool EsNormal(BitsExtended f) {
  return static_cast<unsigned>((f.SignoExponente & 0x7FFF) - 1) < 0x7FFEu &&
         (f.Significando >> 63) != 0;
}

// Sign, biased exponent e of the leading bit of Alto, and a 128-bit significand
// whose Alto has its top bit set, rounded to the nearest 64-bit value (ties to
// even). An exponent outside 1..7FFE (overflow, or a denormal result) goes the
// long way.
BitsExtended RedondeaFueraDeRango(uint16_t signo, int32_t e, uint64_t alto, uint64_t bajo);

LANZIL_EN_LINEA BitsExtended Redondea(uint16_t signo, int32_t e, uint64_t alto, uint64_t bajo) {
  if (e < 1 || e >= CampoMaximo) [[unlikely]]
    return RedondeaFueraDeRango(signo, e, alto, bajo);
  // Up or down is as good as random: computed, not branched on.
  const uint64_t sube = (bajo >> 63) & static_cast<uint64_t>(((bajo << 1) != 0) | (alto & 1));
  alto += sube;
  if (alto < sube) [[unlikely]] {  // carried out of the significand: one binade up
    alto = BitAlto;
    if (++e == CampoMaximo) return {BitAlto, static_cast<uint16_t>(signo | CampoMaximo)};
  }
  return {alto, static_cast<uint16_t>(signo | e)};
}

// a + b for finite non-zero operands given as sign, exponent (which may lie
// below 1 for a denormal brought to normal form) and significand with its top
// bit set.
LANZIL_EN_LINEA BitsExtended SumaNormal(uint16_t sa, int32_t ea, uint64_t ma, uint16_t sb,
                                        int32_t eb, uint64_t mb) {
  // The larger magnitude first; which one it is is data, so no branch.
  const bool cambia = (ea < eb) | ((ea == eb) & (ma < mb));
  const uint16_t s1 = cambia ? sb : sa, s2 = cambia ? sa : sb;
  const int32_t e1 = cambia ? eb : ea, e2 = cambia ? ea : eb;
  const uint64_t m1 = cambia ? mb : ma, m2 = cambia ? ma : mb;
  sa = s1, sb = s2, ea = e1, eb = e2, ma = m1, mb = m2;
  const int d = ea - eb;
  // b aligned below a: 128 bits, and past them one sticky bit.
  uint64_t balto, bbajo;
  if (d < 64) [[likely]] {
    balto = mb >> d;
    bbajo = (mb << 1) << (63 - d);  // zero for d = 0
  } else if (d < 128) {
    balto = 0;
    bbajo = (mb >> (d - 64)) | (d > 64 && (mb << (128 - d)) != 0);
  } else {
    balto = 0;
    bbajo = 1;
  }
  if (sa == sb) {
    uint64_t alto = ma + balto, bajo = bbajo;
    if (alto < ma) {  // a carry out of the significand: one binade up
      bajo = (bajo >> 1) | (alto << 63) | (bajo & 1);
      alto = (alto >> 1) | BitAlto;
      ++ea;
    }
    return Redondea(sa, ea, alto, bajo);
  }
  // |a| >= |b|: the difference is not negative. A cancellation of more than
  // one bit happens only for d <= 1, where the 128 bits hold b exactly.
  Ancho128 r = Resta128({ma, 0}, {balto, bbajo});
  if (r.Alto == 0 && r.Bajo == 0) return {0, 0};  // x - x is +0 when rounding to nearest
  const int z = CerosIzquierda128(r);
  r = Izquierda128(r, z);
  return Redondea(sa, ea - z, r.Alto, r.Bajo);
}

LANZIL_EN_LINEA BitsExtended ProductoNormal(uint16_t signo, int32_t ea, uint64_t ma, int32_t eb,
                                            uint64_t mb) {
  // By a power of two (the draws' 2^-32, the doubling of the angle) the product
  // is exact: only the exponent moves. For a constant factor the test folds away.
  if (mb == BitAlto) {
    const int32_t e = ea + eb - Sesgo;
    if (e >= 1 && e < CampoMaximo) return {ma, static_cast<uint16_t>(signo | e)};
  }
  Ancho128 p = Producto(ma, mb);
  // The product has 127 or 128 bits: normalized without a branch.
  const int corto = !(p.Alto >> 63);
  p = {(p.Alto << corto) | ((p.Bajo >> 63) & static_cast<uint64_t>(corto)), p.Bajo << corto};
  return Redondea(signo, ea + eb - Sesgo + 1 - corto, p.Alto, p.Bajo);
}

inline BitsExtended CocienteNormal(uint16_t signo, int32_t ea, uint64_t ma, int32_t eb,
                                   uint64_t mb) {
  // 64 bits of quotient, a second division for the 64 bits below them, and the
  // last remainder as the sticky bit.
  Ancho128 n{ma, 0};
  int32_t e = ea - eb + Sesgo - 1;
  if (ma >= mb) {
    n = Derecha128(n, 1);
    ++e;
  }
  uint64_t resto;
  const uint64_t alto = Cociente(n, mb, resto);
  const uint64_t bajo = Cociente({resto, 0}, mb, resto);
  return Redondea(signo, e, alto, bajo | (resto != 0));
}

// The operations for operands that are not both finite and normal: NaNs,
// infinities, zeros, denormals and the encodings the unit rejects.
// For a subtraction resta is the sign bit, which turns b round unless b is a
// NaN: the unit hands a NaN operand on as it is.
BitsExtended SumaEspecial(BitsExtended a, BitsExtended b, uint16_t resta);
BitsExtended ProductoEspecial(BitsExtended a, BitsExtended b);
BitsExtended CocienteEspecial(BitsExtended a, BitsExtended b);

// -1, 0, 1 for a < b, a == b, a > b; 2 when unordered (a NaN, or an encoding
// the unit does not support).
int ComparaEspecial(BitsExtended a, BitsExtended b);

constexpr BitsExtended DeEntero(bool negativo, uint64_t magnitud) {
  if (magnitud == 0) return {0, 0};
  const int z = std::countl_zero(magnitud);
  return {magnitud << z, static_cast<uint16_t>((negativo ? Signo : 0) | (Sesgo + 63 - z))};
}

// An IEEE binary format (float, double) with the given field widths, brought
// exactly into extended; every such value fits.
constexpr BitsExtended DeBinario(uint64_t bits, int BitsFraccion, int BitsExponente) {
  const uint16_t signo = (bits >> (BitsFraccion + BitsExponente)) & 1 ? Signo : 0;
  const int maximo = (1 << BitsExponente) - 1;
  const int sesgo = maximo >> 1;
  const int campo = static_cast<int>((bits >> BitsFraccion) & static_cast<uint64_t>(maximo));
  const uint64_t fraccion = bits & ((uint64_t{1} << BitsFraccion) - 1);
  if (campo == maximo) {
    if (fraccion == 0) return {BitAlto, static_cast<uint16_t>(signo | CampoMaximo)};
    // Loading a NaN quiets it.
    return {BitAlto | (uint64_t{1} << 62) | (fraccion << (63 - BitsFraccion)),
            static_cast<uint16_t>(signo | CampoMaximo)};
  }
  if (campo == 0) {
    if (fraccion == 0) return {0, signo};
    const int z = std::countl_zero(fraccion);
    return {fraccion << z, static_cast<uint16_t>(signo | (Sesgo + 64 - sesgo - BitsFraccion - z))};
  }
  return {BitAlto | (fraccion << (63 - BitsFraccion)),
          static_cast<uint16_t>(signo | (campo - sesgo + Sesgo))};
}

BitsExtended DeLongDouble(long double x);
long double ALongDouble(BitsExtended f);
double ADouble(BitsExtended f);

}  // namespace extended_soft_detalle

class ExtendedSoft {
 public:
  constexpr ExtendedSoft() = default;
  // Every integer of up to 64 bits is exact.
  template <std::integral T>
  constexpr ExtendedSoft(T n) {
    if constexpr (std::is_signed_v<T>) {
      Bits = extended_soft_detalle::DeEntero(
          n < 0, n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n));
    } else {
      Bits = extended_soft_detalle::DeEntero(false, n);
    }
  }
  constexpr ExtendedSoft(float x)
      : Bits(extended_soft_detalle::DeBinario(CopiaBits<uint32_t>(x), 23, 8)) {}
  constexpr ExtendedSoft(double x)
      : Bits(extended_soft_detalle::DeBinario(CopiaBits<uint64_t>(x), 52, 11)) {}
  // Exact on hosts whose long double has at most 64 significand bits; where it
  // is the x87 format itself, the bits are copied.
  ExtendedSoft(long double x) {
    if constexpr (std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384) {
      Bits = BitsDeLongDoubleX87(x);
    } else {
      Bits = extended_soft_detalle::DeLongDouble(x);
    }
  }

  static constexpr ExtendedSoft DeBits(BitsExtended f) {
    ExtendedSoft x;
    x.Bits = f;
    return x;
  }
  constexpr BitsExtended Campos() const { return Bits; }

  // For printing and for tests; exact where the host's long double is the x87 format.
  explicit operator long double() const { return extended_soft_detalle::ALongDouble(Bits); }
  // Rounded to nearest from the fields, whatever the host's long double is.
  explicit operator double() const { return extended_soft_detalle::ADouble(Bits); }

  friend constexpr ExtendedSoft operator-(ExtendedSoft a) {
    a.Bits.SignoExponente ^= extended_soft_detalle::Signo;
    return a;
  }

  friend LANZIL_EN_LINEA ExtendedSoft operator+(ExtendedSoft a, ExtendedSoft b) {
    return Suma(a.Bits, b.Bits, 0);
  }
  friend LANZIL_EN_LINEA ExtendedSoft operator-(ExtendedSoft a, ExtendedSoft b) {
    return Suma(a.Bits, b.Bits, extended_soft_detalle::Signo);
  }

  friend LANZIL_EN_LINEA ExtendedSoft operator*(ExtendedSoft a, ExtendedSoft b) {
    using namespace extended_soft_detalle;
    if (EsNormal(a.Bits) && EsNormal(b.Bits)) [[likely]]
      return DeBits(ProductoNormal((a.Bits.SignoExponente ^ b.Bits.SignoExponente) & Signo,
                                   a.Bits.SignoExponente & 0x7FFF, a.Bits.Significando,
                                   b.Bits.SignoExponente & 0x7FFF, b.Bits.Significando));
    return DeBits(ProductoEspecial(a.Bits, b.Bits));
  }

  friend LANZIL_EN_LINEA ExtendedSoft operator/(ExtendedSoft a, ExtendedSoft b) {
    using namespace extended_soft_detalle;
    if (EsNormal(a.Bits) && EsNormal(b.Bits)) [[likely]]
      return DeBits(CocienteNormal((a.Bits.SignoExponente ^ b.Bits.SignoExponente) & Signo,
                                   a.Bits.SignoExponente & 0x7FFF, a.Bits.Significando,
                                   b.Bits.SignoExponente & 0x7FFF, b.Bits.Significando));
    return DeBits(CocienteEspecial(a.Bits, b.Bits));
  }

  friend LANZIL_EN_LINEA bool operator==(ExtendedSoft a, ExtendedSoft b) {
    return Compara(a.Bits, b.Bits) == 0;
  }
  friend LANZIL_EN_LINEA bool operator<(ExtendedSoft a, ExtendedSoft b) {
    return Compara(a.Bits, b.Bits) == -1;
  }
  friend LANZIL_EN_LINEA bool operator>(ExtendedSoft a, ExtendedSoft b) {
    return Compara(a.Bits, b.Bits) == 1;
  }
  friend LANZIL_EN_LINEA bool operator<=(ExtendedSoft a, ExtendedSoft b) {
    const int c = Compara(a.Bits, b.Bits);
    return c == -1 || c == 0;
  }
  friend LANZIL_EN_LINEA bool operator>=(ExtendedSoft a, ExtendedSoft b) {
    const int c = Compara(a.Bits, b.Bits);
    return c == 1 || c == 0;
  }

 private:
  // a + b, or a - b when resta is the sign bit.
  LANZIL_EN_LINEA static ExtendedSoft Suma(BitsExtended a, BitsExtended b, uint16_t resta) {
    using namespace extended_soft_detalle;
    if (EsNormal(a) && EsNormal(b)) [[likely]]
      return DeBits(SumaNormal(a.SignoExponente & Signo, a.SignoExponente & 0x7FFF, a.Significando,
                               (b.SignoExponente ^ resta) & Signo, b.SignoExponente & 0x7FFF,
                               b.Significando));
    return DeBits(SumaEspecial(a, b, resta));
  }

  LANZIL_EN_LINEA static int Compara(BitsExtended a, BitsExtended b) {
    using namespace extended_soft_detalle;
    if (EsNormal(a) && EsNormal(b)) [[likely]] {
      // Sign and magnitude made into one unsigned order: a positive value gets
      // its sign bit set, a negative one all its bits turned round. No branch,
      // since the outcome of a comparison is the throw's verdict itself.
      const auto clave = [](BitsExtended f) {
        const uint64_t negativo = uint64_t{0} - (f.SignoExponente >> 15);
        return Ancho128{(f.SignoExponente ^ (negativo | 0x8000)) & 0xFFFF,
                        f.Significando ^ negativo};
      };
      const Ancho128 ka = clave(a), kb = clave(b);
      return static_cast<int>(Menor128(kb, ka)) - static_cast<int>(Menor128(ka, kb));
    }
    return ComparaEspecial(a, b);
  }

  BitsExtended Bits{0, 0};
};

inline BitsExtended BitsDe(ExtendedSoft x) {
  return x.Campos();
}
inline ExtendedSoft DeBitsSoft(BitsExtended f) {
  return ExtendedSoft::DeBits(f);
}

// Truncation toward zero to a 32-bit signed integer, read off the fields. A value
// whose integer part does not fit, a NaN or an infinity raises the
// invalid-operation error.
inline int32_t Trunca(ExtendedSoft x) {
  const BitsExtended f = x.Campos();
  const int campo = f.SignoExponente & 0x7FFF;
  if (campo == 0x7FFF || (campo != 0 && !(f.Significando >> 63)))
    throw ErrorLanzil(MensajeOperacionInvalida);
  const int e = campo - extended_soft_detalle::Sesgo;
  if (e < 0) return 0;  // below 1 in magnitude, denormals and zero included
  if (e > 31) throw ErrorLanzil(MensajeOperacionInvalida);
  const uint64_t entera = f.Significando >> (63 - e);
  if (f.SignoExponente & extended_soft_detalle::Signo) {
    if (entera > uint64_t{1} << 31) throw ErrorLanzil(MensajeOperacionInvalida);
    return static_cast<int32_t>(-static_cast<int64_t>(entera));
  }
  if (entera > 0x7FFFFFFFu) throw ErrorLanzil(MensajeOperacionInvalida);
  return static_cast<int32_t>(entera);
}

// The unit's FSIN and FCOS: the argument reduced with the unit's 66-bit pi, then
// the function of the reduced argument rounded to 64 bits. From 2^63 on in
// magnitude the result is 0, as where the unit reports its argument out of
// range; an infinite or NaN argument raises the invalid-operation error.
ExtendedSoft Seno(ExtendedSoft x);
ExtendedSoft Coseno(ExtendedSoft x);

// The unit's FSQRT: the square root rounded to nearest, from the fields alone. A
// negative operand other than -0, or a NaN, gives the unit's indefinite NaN;
// +infinity gives itself.
BitsExtended RaizDeBits(BitsExtended f);
inline ExtendedSoft Raiz(ExtendedSoft x) {
  return ExtendedSoft::DeBits(RaizDeBits(x.Campos()));
}

template <>
class std::numeric_limits<ExtendedSoft> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr std::float_round_style round_style = std::round_to_nearest;
  static constexpr ExtendedSoft min() { return ExtendedSoft::DeBits({uint64_t{1} << 63, 1}); }
  static constexpr ExtendedSoft max() { return ExtendedSoft::DeBits({~uint64_t{0}, 0x7FFE}); }
  static constexpr ExtendedSoft lowest() { return ExtendedSoft::DeBits({~uint64_t{0}, 0xFFFE}); }
  static constexpr ExtendedSoft epsilon() {
    return ExtendedSoft::DeBits({uint64_t{1} << 63, 16383 - 63});
  }
  static constexpr ExtendedSoft infinity() {
    return ExtendedSoft::DeBits({uint64_t{1} << 63, 0x7FFF});
  }
  static constexpr ExtendedSoft quiet_NaN() {
    return ExtendedSoft::DeBits({0xC000000000000000u, 0x7FFF});
  }
  static constexpr ExtendedSoft signaling_NaN() {
    return ExtendedSoft::DeBits({0xA000000000000000u, 0x7FFF});
  }
  static constexpr ExtendedSoft denorm_min() { return ExtendedSoft::DeBits({1, 0}); }
};
