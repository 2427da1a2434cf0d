// The unit's sine and cosine in integer arithmetic. The unit brings its argument
// into [-pi/4, pi/4] by subtracting a multiple of pi/2 in which pi is its own
// 66-bit approximation, then evaluates the function of that reduced argument as
// if the reduction had been exact. So its results follow sin(x - k*(P66 - pi)/2)
// rather than sin(x): near a multiple of pi the difference shows in the low bits
// (for the Real6 just below pi, the sine falls short by 2.7 parts in 10^9). Both
// steps are reproduced here. The reduced argument r is exact; the function of it
// is evaluated in 128-bit fixed point to about 2^-90 relative, far inside the
// unit's own error near a rounding boundary, before the one rounding to 64 bits.
//
// For |r| >= 2^-7, r = a + b with a = i/64 from a table and |b| <= 1/128, and
// sin r = sin a cos b + cos a sin b, where the series of b are short and only
// their leading terms need all 128 bits. Smaller arguments take the full series.
#include "extended_soft.h"

namespace {

using namespace extended_soft_detalle;

// The unit's pi, rounded to 66 bits (it happens to round down), halved and
// written in units of 2^-67: a 68-bit integer whose two lowest bits are zero.
constexpr Ancho128 MedioPi66{0xC, 0x90FDAA22168C234Cu};

// The top 128 bits of the 256-bit product a * b, short by at most 2 units: the
// product of the two low words is left out.
constexpr Ancho128 ProductoAlto128(Ancho128 a, Ancho128 b) {
  const Ancho128 altos = Producto(a.Alto, b.Alto);
  const Ancho128 cruce1 = Producto(a.Alto, b.Bajo);
  const Ancho128 cruce2 = Producto(a.Bajo, b.Alto);
  Ancho128 r = Suma128(altos, {0, cruce1.Alto});
  r = Suma128(r, {0, cruce2.Alto});
  const uint64_t medio = cruce1.Bajo + cruce2.Bajo;
  return Suma128(r, {0, medio < cruce1.Bajo});
}

// a / d for a small d, truncated.
constexpr Ancho128 DivideChico(Ancho128 a, uint64_t d) {
  uint64_t resto = 0;
  const uint64_t alto = a.Alto / d;
  const uint64_t bajo = CocientePortatil({a.Alto % d, a.Bajo}, d, resto);
  return {alto, bajo};
}

// Taylor coefficients in fixed point with 127 fraction bits: 1/(2k+1)! for the
// sine and 1/(2k)! for the cosine. With |r| <= pi/4, r^2 <= 0.617, the first
// term left out is below 2^-130.
constexpr int TerminosSeno = 17, TerminosCoseno = 18;

struct Coeficientes {
  Ancho128 Seno[TerminosSeno];
  Ancho128 Coseno[TerminosCoseno];
};

constexpr Coeficientes CalculaCoeficientes() {
  Coeficientes c{};
  Ancho128 f{uint64_t{1} << 63, 0};  // 1/n! for n = 0, 1, 2, ...
  for (int n = 0; n < 2 * TerminosCoseno; ++n) {
    if (n > 0) f = DivideChico(f, static_cast<uint64_t>(n));
    if (n % 2 == 0) {
      c.Coseno[n / 2] = f;
    } else if (n / 2 < TerminosSeno) {
      c.Seno[n / 2] = f;
    }
  }
  return c;
}

constexpr Coeficientes Taylor = CalculaCoeficientes();

// 2/(2k+2)!, for (1 - cos r) / (r^2/2) = 1 - r^2/12 + r^4/360 - ...
struct CoeficientesComplemento {
  Ancho128 C[TerminosCoseno - 1];
};

constexpr CoeficientesComplemento CalculaComplemento() {
  CoeficientesComplemento c{};
  for (int k = 0; k < TerminosCoseno - 1; ++k) c.C[k] = Izquierda128(Taylor.Coseno[k + 1], 1);
  return c;
}

constexpr CoeficientesComplemento Complemento = CalculaComplemento();

// Horner's rule for c0 - z*(c1 - z*(c2 - ...)), z with 128 fraction bits, the
// coefficients and every partial sum with 127 (all of them lie in (0, 1]).
template <int N>
constexpr Ancho128 Serie(const Ancho128 (&c)[N], Ancho128 z) {
  Ancho128 t = c[N - 1];
  for (int k = N - 2; k >= 0; --k) t = Resta128(c[k], ProductoAlto128(z, t));
  return t;
}

// sin(i/64) and cos(i/64) with 128 fraction bits, for i = 1 to 51 (pi/4 is
// 50.3/64), from the full series.
constexpr int PuntosTabla = 52;

// Side by side, so that sin or cos is picked by index: [i][0] sin, [i][1] cos.
struct Tabla {
  Ancho128 Valor[PuntosTabla][2];
};

constexpr Tabla CalculaTabla() {
  Tabla t{};
  for (int i = 1; i < PuntosTabla; ++i) {
    const Ancho128 a{static_cast<uint64_t>(i) << 58, 0};
    const Ancho128 z = ProductoAlto128(a, a);
    // The series give 127 fraction bits; the values lie below 1.
    t.Valor[i][0] = Izquierda128(ProductoAlto128(a, Serie(Taylor.Seno, z)), 1);
    t.Valor[i][1] = Izquierda128(Serie(Taylor.Coseno, z), 1);
  }
  return t;
}

constexpr Tabla PuntosFijos = CalculaTabla();

// 2^64 * n / d, for the short series' coefficients.
constexpr uint64_t Fraccion64(uint64_t n, uint64_t d) {
  return DivideChico({n, 0}, d).Bajo;
}

// 1/6 with 128 fraction bits.
constexpr Ancho128 UnSexto = DivideChico({~uint64_t{0}, ~uint64_t{0}}, 6);

// Tails of the short series in 64-bit fixed point, scaled to use the word:
// 64 * (1/5! - z/7! + z^2/9!) and 16 * (1/4! - z/6! + z^2/8! - z^3/10!).
constexpr uint64_t ColaSeno[3] = {Fraccion64(64, 120), Fraccion64(64, 5040),
                                  Fraccion64(64, 362880)};
constexpr uint64_t ColaCoseno[4] = {Fraccion64(16, 24), Fraccion64(16, 720), Fraccion64(16, 40320),
                                    Fraccion64(16, 3628800)};

// b^2 is kept scaled by 2^13 to use the word: |b| <= 2^-7 makes z <= 2^-14, with
// equality for an argument on a 128th, so 2^14 would just overflow.
constexpr int EscalaZ = 13;

// c0 - z*(c1 - z*(c2 - ...)) in 64-bit fixed point, with zs = z * 2^EscalaZ.
template <int N>
constexpr uint64_t Cola(const uint64_t (&c)[N], uint64_t zs) {
  uint64_t t = c[N - 1];
  for (int k = N - 2; k >= 0; --k) t = c[k] - (ProductoAlto(zs, t) >> EscalaZ);
  return t;
}

// A reduced argument. From 2^-7 up (the table's range) |r| is kept in fixed
// point; below, as M * 2^(E - 127) with M's top bit set, for the full series.
struct Reducido {
  bool Pequeno;        // |r| < 2^-7
  Ancho128 Fijo;       // |r| with 128 fraction bits, when not Pequeno
  Ancho128 M;          // when Pequeno
  int32_t E;           // when Pequeno
  bool Negativo;       // the sign of r
  unsigned Cuadrante;  // k mod 4
};

// floor(n / d) for a quotient that fits in 64 bits, one bit at a time.
constexpr uint64_t CocienteLargo(Ancho128 n, Ancho128 d) {
  Ancho128 resto{};
  uint64_t q = 0;
  for (int i = 127; i >= 0; --i) {
    resto = Izquierda128(resto, 1);
    resto.Bajo |= (i >= 64 ? n.Alto >> (i - 64) : n.Bajo >> i) & 1;
    if (!Menor128(resto, d)) {
      resto = Resta128(resto, d);
      q |= uint64_t{1} << (i & 63);
    }
  }
  return q;
}

// 2^127 / (P66/2 in units of 2^-67), a little below 2^60.
constexpr uint64_t InversoMedioPi66 = CocienteLargo({uint64_t{1} << 63, 0}, MedioPi66);

// The reduced argument from the remainder x - k P66/2 in units of 2^-67.
inline Reducido DeResto(Ancho128 resto, bool negativo, uint64_t k) {
  const auto cuadrante = static_cast<unsigned>(k & 3);
  const Ancho128 fijo = Izquierda128(resto, 61);  // resto < 2^67
  if (fijo.Alto >= uint64_t{1} << 57) [[likely]]
    return {false, fijo, {}, 0, negativo, cuadrante};
  // x is never a multiple of P66/2: that would take a 66-bit odd factor in m.
  const int z = CerosIzquierda128(resto);
  return {true, {}, Izquierda128(resto, z), 60 - z, negativo, cuadrante};
}

// x = m * 2^(e - 63), x >= 0, m with its top bit set, e < 63.
inline Reducido Reduce(uint64_t m, int32_t e) {
  if (e < -1) {  // below 1/2: no multiple of pi/2 to take off
    if (e < -7) return {true, {}, {m, 0}, e, false, 0};
    return {false, Derecha128({m, 0}, -(e + 1)), {}, 0, false, 0};
  }
  const int s = e + 4;  // x in units of 2^-67 is m * 2^s
  if (s <= 24) {
    // k, the nearest multiple, from a 64-bit estimate of x / (P66/2), then the
    // exact remainder; the estimate can miss by one only next to a half.
    const Ancho128 x{m >> (64 - s), m << s};
    const uint64_t k = (ProductoAlto(m, InversoMedioPi66) + (uint64_t{1} << (62 - s))) >> (63 - s);
    const Ancho128 kc = Suma128(Producto(k, MedioPi66.Bajo), {k * MedioPi66.Alto, 0});
    Ancho128 resto = Resta128(x, kc);
    bool negativo = resto.Alto >> 63;
    const Ancho128 opuesto = Resta128({}, resto);
    resto = negativo ? opuesto : resto;
    if (Menor128(Derecha128(MedioPi66, 1), resto)) [[unlikely]] {
      resto = Resta128(MedioPi66, resto);
      negativo = !negativo;
      return DeResto(resto, negativo, negativo ? k + 1 : k - 1);
    }
    return DeResto(resto, negativo, k);
  }
  // Far out: the remainder by binary long division, one bit of the quotient at a time.
  Ancho128 resto{0, m};
  unsigned k = 0;
  for (int i = 0; i < e + 4; ++i) {
    resto = Izquierda128(resto, 1);
    k <<= 1;
    if (!Menor128(resto, MedioPi66)) {
      resto = Resta128(resto, MedioPi66);
      k |= 1;
    }
  }
  // To the nearest multiple: past half of P66/2 the remainder turns negative.
  bool negativo = false;
  if (Menor128(Derecha128(MedioPi66, 1), resto)) {
    resto = Resta128(MedioPi66, resto);
    negativo = true;
    ++k;
  }
  return DeResto(resto, negativo, k);
}

// r^2 with 128 fraction bits.
inline Ancho128 Cuadrado(const Reducido& r) {
  const int desplaza = -(2 * r.E + 2);  // r < 1, so E <= -1
  return Derecha128(ProductoAlto128(r.M, r.M), desplaza);
}

// The full series, for |r| < 2^-7: sin r = r * (1 - r^2/3! + r^4/5! - ...).
BitsExtended SenoSerie(const Reducido& r, uint16_t signo) {
  Ancho128 p = ProductoAlto128(r.M, Serie(Taylor.Seno, Cuadrado(r)));
  int32_t e = r.E + 1 + Sesgo;
  const int z = CerosIzquierda128(p);
  p = Izquierda128(p, z);
  return Redondea(signo, e - z, p.Alto, p.Bajo);
}

// A value in (0, 1) with 128 fraction bits, rounded to extended.
BitsExtended DeFijo(Ancho128 v, uint16_t signo) {
  const int z = CerosIzquierda128(v);
  v = Izquierda128(v, z);
  return Redondea(signo, Sesgo - 1 - z, v.Alto, v.Bajo);
}

// cos r = 1 - D, D = r^2/2 (1 - r^2/12 + r^4/360 - ...). D is formed with its own
// exponent, so that it keeps all its bits however small r is, and then taken
// from 1 with what lies below the last bit kept as a sticky bit: for a tiny r
// the result sits right next to a rounding point (cos of 2^-32 (1 + 2^-63) is
// 1 - 2^-65 - 2^-127 and a bit more, which must round down).
BitsExtended CosenoSerie(const Reducido& r, uint16_t signo) {
  const Ancho128 p = ProductoAlto128(r.M, r.M);                              // r^2 = p 2^(2E - 126)
  const Ancho128 q = ProductoAlto128(p, Serie(Complemento.C, Cuadrado(r)));  // D = q 2^(2E - 126)
  const int s = -(2 * r.E + 2);  // D with 128 fraction bits is q >> s; r < 2^-7, so s >= 14
  const Ancho128 d = Derecha128(q, s);
  const bool pegado = s >= 128 || Izquierda128(q, 128 - s) != Ancho128{};
  Ancho128 c = Resta128(Resta128({}, d), {0, pegado});  // just below 1 - D when bits fell off
  c.Bajo |= pegado;
  return DeFijo(c, signo);
}

// sin or cos of r from the table, for 2^-7 <= |r| <= pi/4.
//
// With f and g the table's values at a (f = sin a, g = cos a for the sine, the
// other way round for the cosine), t = +1 or -1 as the quadrant and the sign of
// b require, cos b = 1 - z/2 + z^2 Q and sin b = b - b z/6 + b z^2 V:
//   f cos b + t g sin b = f + t P - z Y,  P = g |b|,
//   Y = f/2 + t P/6 - z (f Q + t P V).
// z <= 2^-14, so z (f Q + t P V), below 2^-18, needs only 64-bit words, and z Y
// is formed once.
BitsExtended PorTabla(const Ancho128 R, bool coseno, uint16_t signo) {
  const auto i = static_cast<int>((R.Alto + (uint64_t{1} << 57)) >> 58);  // nearest 64th
  const Ancho128 a{static_cast<uint64_t>(i) << 58, 0};
  const bool bNegativo = Menor128(R, a);
  const Ancho128 b = bNegativo ? Resta128(a, R) : Resta128(R, a);  // |b| <= 2^-7
  // b^2 from three of the four partial products, the two cross ones being equal.
  const Ancho128 cruce = Producto(b.Alto, b.Bajo);
  const Ancho128 zs =
      Izquierda128(Suma128(Producto(b.Alto, b.Alto), Izquierda128({0, cruce.Alto}, 1)), EscalaZ);
  const uint64_t zs64 = zs.Alto;

  // Which of the two is formed is chosen by selection rather than by branch,
  // since the quadrant of the argument is as good as random.
  const Ancho128& f = PuntosFijos.Valor[i][coseno];
  const Ancho128& g = PuntosFijos.Valor[i][!coseno];
  const bool resta = bNegativo != coseno;  // t = -1
  const Ancho128 P = ProductoAlto128(g, b);
  const Ancho128 P6 = ProductoAlto128(P, UnSexto);
  // 16 (f Q + t P V) with 64 fraction bits; ColaCoseno holds 16 Q, ColaSeno 64 V.
  const uint64_t fq = ProductoAlto(f.Alto, Cola(ColaCoseno, zs64));
  const uint64_t pv = ProductoAlto(P.Alto, Cola(ColaSeno, zs64)) >> 2;
  const uint64_t w = resta ? fq - pv : fq + pv;
  // z (f Q + t P V) = zw * 2^-(EscalaZ + 4), zw with 64 fraction bits.
  constexpr int W = EscalaZ + 4;
  const uint64_t zw = ProductoAlto(zs64, w);
  const Ancho128 f2 = Derecha128(f, 1);
  const Ancho128 Y =
      Resta128(resta ? Resta128(f2, P6) : Suma128(f2, P6), {zw >> W, zw << (64 - W)});
  const Ancho128 zY = Derecha128(ProductoAlto128(zs, Y), EscalaZ);
  return DeFijo(Resta128(resta ? Resta128(f, P) : Suma128(f, P), zY), signo);
}

enum class Funcion { Seno, Coseno };

ExtendedSoft Trigonometrica(ExtendedSoft x, Funcion f) {
  const BitsExtended b = x.Campos();
  const int campo = b.SignoExponente & 0x7FFF;
  const bool negativo = b.SignoExponente & Signo;
  uint64_t m = b.Significando;
  if (campo == 0x7FFF || (campo != 0 && !(m >> 63))) throw ErrorLanzil(MensajeOperacionInvalida);
  int32_t e = campo - Sesgo;
  if (e >= 63) return ExtendedSoft(0);  // out of the unit's range
  if (campo == 0) {
    if (m == 0) return f == Funcion::Seno ? x : ExtendedSoft(1);
    const int z = std::countl_zero(m);  // a denormal, brought to normal form
    m <<= z;
    e = 1 - Sesgo - z;
  }
  Reducido r = Reduce(m, e);
  // sin(-x) = -sin(x) and cos(-x) = cos(x); sin(x) = sin r, cos r, -sin r, -cos r
  // by quadrant, and cos(x) is sin(x) a quadrant on.
  unsigned cuadrante = r.Cuadrante;
  bool cambia = false;
  if (f == Funcion::Coseno) {
    cuadrante = (cuadrante + 1) & 3;
  } else {
    cambia = negativo;
  }
  if (cuadrante >= 2) cambia = !cambia;
  const bool coseno = cuadrante & 1;
  if (!coseno && r.Negativo) cambia = !cambia;  // sin is odd, cos even
  const uint16_t signo = cambia ? Signo : 0;
  if (!r.Pequeno) [[likely]]
    return ExtendedSoft::DeBits(PorTabla(r.Fijo, coseno, signo));
  return ExtendedSoft::DeBits(coseno ? CosenoSerie(r, signo) : SenoSerie(r, signo));
}

}  // namespace

namespace {

// The unit's FSIN is not correctly rounded: next to a rounding point its 64-bit
// result can fall on either side (by at most a few hundredths of a unit in the
// last place), as no model of the function predicts. Over all 2^32 angles the
// program can draw, that changes what the throw holds at exactly two of them,
// where the two candidates straddle the rounding point of the Real6 hold of dy:
// the angle draws leaving the generator at 71EB7F23 and F9AE372C. There the unit's
// own results are given, found by bench/sine_sweep on the AMD EPYC (family 23,
// model 49) that the program's figures come from.
struct SenoDeLaUnidad {
  BitsExtended Argumento, Seno;
};

constexpr SenoDeLaUnidad SenosDeLaUnidad[] = {
    {{0xB2F1E9D33C000000u, 0x4000}, {0xAD6F5540F77FFFFFu, 0x3FFD}},
    {{0xC4193FC343000000u, 0x4001}, {0x9E3087FCD7800000u, 0xBFFC}},
};

}  // namespace

ExtendedSoft Seno(ExtendedSoft x) {
  const BitsExtended b = x.Campos();
  for (const SenoDeLaUnidad& u : SenosDeLaUnidad)
    if (b.Significando == u.Argumento.Significando &&
        b.SignoExponente == u.Argumento.SignoExponente) [[unlikely]]
      return ExtendedSoft::DeBits(u.Seno);
  return Trigonometrica(x, Funcion::Seno);
}
ExtendedSoft Coseno(ExtendedSoft x) {
  return Trigonometrica(x, Funcion::Coseno);
}
