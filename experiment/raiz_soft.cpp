// The unit's FSQRT in integer arithmetic: the square root rounded to nearest, from
// the operand's fields alone.
#include <bit>

#include "extended_soft.h"

namespace {

using namespace extended_soft_detalle;

// The integer root of R >= 2^126, digit by digit in base 4: the root and the
// remainder R - root^2.
uint64_t RaizEntera(Ancho128 R, Ancho128& Resto) {
  Ancho128 raiz{}, uno{uint64_t{1} << 62, 0};
  for (int i = 0; i < 64; ++i) {
    const Ancho128 prueba = Suma128(raiz, uno);
    raiz = Derecha128(raiz, 1);
    if (!Menor128(R, prueba)) {
      R = Resta128(R, prueba);
      raiz = Suma128(raiz, uno);
    }
    uno = Derecha128(uno, 2);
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
  if (Menor128(Ancho128{0, r}, resto) && ++r == 0) {
    r = BitAlto;
    ++exponente;
  }
  return {r, static_cast<uint16_t>(exponente + Sesgo)};
}
