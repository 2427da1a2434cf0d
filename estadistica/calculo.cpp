#include "calculo.h"

#include <bit>
#include <cmath>

#include "ancho128.h"

namespace {

constexpr uint16_t Signo = 0x8000;
constexpr uint16_t CampoMaximo = 0x7FFF;
constexpr int32_t Sesgo = 16383;
constexpr uint64_t BitAlto = uint64_t{1} << 63;
constexpr BitsExtended Indefinido{0xC000000000000000u, 0xFFFF};

constexpr bool Menor(Ancho128 a, Ancho128 b) {
  return a.Alto < b.Alto || (a.Alto == b.Alto && a.Bajo < b.Bajo);
}
constexpr Ancho128 Suma(Ancho128 a, Ancho128 b) {
  const uint64_t bajo = a.Bajo + b.Bajo;
  return {a.Alto + b.Alto + (bajo < a.Bajo), bajo};
}
constexpr Ancho128 Resta(Ancho128 a, Ancho128 b) {
  return {a.Alto - b.Alto - (a.Bajo < b.Bajo), a.Bajo - b.Bajo};
}
constexpr Ancho128 Derecha(Ancho128 a, int n) {
  return n == 0 ? a : Ancho128{a.Alto >> n, (a.Bajo >> n) | (a.Alto << (64 - n))};
}

// The integer root of R >= 2^126, digit by digit in base 4: the root and the
// remainder R - root^2.
uint64_t RaizEntera(Ancho128 R, Ancho128& Resto) {
  Ancho128 raiz{}, uno{uint64_t{1} << 62, 0};
  for (int i = 0; i < 64; ++i) {
    const Ancho128 prueba = Suma(raiz, uno);
    raiz = Derecha(raiz, 1);
    if (!Menor(R, prueba)) {
      R = Resta(R, prueba);
      raiz = Suma(raiz, uno);
    }
    uno = Derecha(uno, 2);
  }
  Resto = R;
  return raiz.Bajo;
}

}  // namespace

BitsExtended RaizDeBits(BitsExtended f) {
  const bool negativo = f.SignoExponente & Signo;
  const int32_t campo = f.SignoExponente & CampoMaximo;
  uint64_t m = f.Significando;
  if (campo == CampoMaximo) {
    if ((m << 1) != 0) return {m | (BitAlto >> 1), f.SignoExponente};  // NaN, made quiet
    return negativo ? Indefinido : f;
  }
  if (m == 0) return f;  // +0 and -0
  // An unnormal (a nonzero exponent without the leading bit) is an invalid operand.
  if (campo != 0 && !(m & BitAlto)) return Indefinido;
  if (negativo) return Indefinido;
  // x = m 2^(e - 63), denormals brought to a leading bit first.
  int32_t e = (campo == 0 ? 1 : campo) - Sesgo;
  const int ceros = std::countl_zero(m);
  m <<= ceros;
  e -= ceros;
  // R 2^(e - 127) for odd e, R 2^(e - 126) for even e, so that the exponent halves;
  // R lies in [2^126, 2^128) and its root has 64 bits.
  const bool impar = e & 1;
  const Ancho128 R = impar ? Ancho128{m, 0} : Ancho128{m >> 1, m << 63};
  Ancho128 resto;
  uint64_t r = RaizEntera(R, resto);
  // No root lies halfway: round up when R > r^2 + r, that is, when the remainder
  // passes r.
  int32_t exponente = (impar ? e - 1 : e) / 2;
  if (Menor(Ancho128{0, r}, resto) && ++r == 0) {
    r = BitAlto;
    ++exponente;
  }
  return {r, static_cast<uint16_t>(exponente + Sesgo)};
}

Extended Raiz(Extended x) {
#if defined(LANZIL_EXTENDED_SOFTWARE)
  return DeBits(RaizDeBits(BitsDe(x)));
#else
  return std::sqrt(x);
#endif
}
