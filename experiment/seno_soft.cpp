// The unit's sine and cosine in integer arithmetic. The unit brings its argument
// into [-pi/4, pi/4] by subtracting a multiple of pi/2 in which pi is its own
// 66-bit approximation, then evaluates the function of that reduced argument as
// if the reduction had been exact. So its results follow sin(x - k*(P66 - pi)/2)
// rather than sin(x): near a multiple of pi the difference shows in the low bits
// (for the Real6 just below pi, the sine falls short by 2.7 parts in 10^9). Both
// steps are reproduced here, the second with about 120 correct bits before the
// one rounding to 64.
#include "extended_soft.h"

namespace {

using namespace extended_soft_detalle;

// The unit's pi, rounded to 66 bits (it happens to round down), halved and
// written in units of 2^-67: a 68-bit integer whose two lowest bits are zero.
constexpr Ancho128 MedioPi66{0xC, 0x90FDAA22168C234Cu};

// The top 128 bits of the 256-bit product a * b, short by at most 3 units: the
// product of the two low words is left out and so are the carries from below.
inline Ancho128 ProductoAlto128(Ancho128 a, Ancho128 b) {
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

// Horner's rule for c0 - z*(c1 - z*(c2 - ...)), z with 128 fraction bits, the
// coefficients and every partial sum with 127 (all of them lie in (0, 1]).
template <int N>
inline Ancho128 Serie(const Ancho128 (&c)[N], Ancho128 z) {
  Ancho128 t = c[N - 1];
  for (int k = N - 2; k >= 0; --k) t = Resta128(c[k], ProductoAlto128(z, t));
  return t;
}

// A reduced argument: |r| = M * 2^(E - 127), M with its top bit set.
struct Reducido {
  Ancho128 M;
  int32_t E;
  bool Negativo;       // the sign of r
  unsigned Cuadrante;  // k mod 4
};

// x = m * 2^(e - 63), x >= 0, m with its top bit set, e < 63.
inline Reducido Reduce(uint64_t m, int32_t e) {
  if (e < -1) return {{m, 0}, e, false, 0};  // below 1/2: no multiple of pi/2 to take off
  // x in units of 2^-67 is m * 2^(e + 4); its remainder by P66/2 by binary long
  // division, one bit of the quotient at a time (few steps for the program's angles).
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
  // x is not a multiple of P66/2: that would take a 66-bit odd factor in m.
  const int z = CerosIzquierda128(resto);
  return {Izquierda128(resto, z), 60 - z, negativo, k & 3};
}

// r^2 with 128 fraction bits.
inline Ancho128 Cuadrado(const Reducido& r) {
  const int desplaza = -(2 * r.E + 2);  // r < 1, so E <= -1
  return Derecha128(ProductoAlto128(r.M, r.M), desplaza);
}

BitsExtended SenoReducido(const Reducido& r, uint16_t signo) {
  // sin r = r * (1 - r^2/3! + r^4/5! - ...).
  Ancho128 p = ProductoAlto128(r.M, Serie(Taylor.Seno, Cuadrado(r)));
  int32_t e = r.E + 1 + Sesgo;
  const int z = CerosIzquierda128(p);
  p = Izquierda128(p, z);
  return Redondea(signo, e - z, p.Alto, p.Bajo);
}

BitsExtended CosenoReducido(const Reducido& r, uint16_t signo) {
  // cos r = 1 - r^2/2! + r^4/4! - ..., between 0.7 and 1.
  Ancho128 c = Serie(Taylor.Coseno, Cuadrado(r));
  const int z = CerosIzquierda128(c);
  c = Izquierda128(c, z);
  return Redondea(signo, Sesgo - z, c.Alto, c.Bajo);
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
  if (cuadrante & 1) return ExtendedSoft::DeBits(CosenoReducido(r, cambia ? Signo : 0));
  if (r.Negativo) cambia = !cambia;
  return ExtendedSoft::DeBits(SenoReducido(r, cambia ? Signo : 0));
}

}  // namespace

ExtendedSoft Seno(ExtendedSoft x) {
  return Trigonometrica(x, Funcion::Seno);
}
ExtendedSoft Coseno(ExtendedSoft x) {
  return Trigonometrica(x, Funcion::Coseno);
}
