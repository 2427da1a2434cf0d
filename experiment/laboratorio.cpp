#include "laboratorio.h"

#include "error.h"

namespace {

// Floor of a / b and whether b divides a, for 2^63 <= a < 2^64 and 2^39 <= b < 2^40,
// times 2^Desplaza: floor(a 2^Desplaza / b). The quotient must stay below 2^62.
struct Division {
  int64_t Cociente;
  bool Exacta;
};

Division DivideEscalado(uint64_t a, uint64_t b, int Desplaza) {
  if (Desplaza < 0) {
    // b 2^-Desplaza < 2^64 here: the quotient is at least 1, so 2^Desplaza > b / a.
    const uint64_t divisor = b << -Desplaza;
    return {static_cast<int64_t>(a / divisor), a % divisor == 0};
  }
  // a / b < 2^25; each doubling adds a bit below the quotient, from the remainder.
  if (Desplaza > 37) throw ErrorLanzil(MensajeDesbordamiento);
  uint64_t q = a / b, r = a % b;
  for (int i = 0; i < Desplaza; ++i) {
    r <<= 1;
    q <<= 1;
    if (r >= b) {
      r -= b;
      q |= 1;
    }
  }
  return {static_cast<int64_t>(q), r == 0};
}

}  // namespace

int64_t LineasCruzadas(Extended S, Real6 Separacion) {
  const Extended d = LeeReal6(Separacion);
  // Within a spacing of the floor's two first lines only one of them can be crossed,
  // as the seed's verdict says: 2D and -D are exact, and an end on them crosses neither.
  if (S >= -d && S <= d + d) return (S > d || S < Extended(CeroSimple)) ? 1 : 0;

  // |S| = Ms 2^(es - 63) and D = Md 2^(ed - 39), so |S| / D = Ms 2^(es - ed - 24) / Md.
  // |S| > D, so S is normal, and the quotient q = floor(|S| / D) is at least 1.
  const BitsExtended fs = BitsDe(S);
  const bool negativo = (fs.SignoExponente & 0x8000) != 0;
  const int es = (fs.SignoExponente & 0x7FFF) - 16383;
  const uint64_t md = (uint64_t{Separacion.Bytes[1]} | uint64_t{Separacion.Bytes[2]} << 8 |
                       uint64_t{Separacion.Bytes[3]} << 16 | uint64_t{Separacion.Bytes[4]} << 24 |
                       uint64_t{Separacion.Bytes[5] & 0x7Fu} << 32) |
                      uint64_t{1} << 39;
  const int ed = Separacion.Bytes[0] - 129;
  const Division q = DivideEscalado(fs.Significando, md, es - ed - 24);
  // Beyond the lower line (S > 0): the lines D, 2D, ..., qD, less qD when S lies on
  // it. Above the upper one (S < 0): the lines 0, -D, ..., -(q - 1)D, and -qD too
  // when S lies beyond it.
  if (negativo) return q.Cociente + (q.Exacta ? 0 : 1);
  return q.Cociente - (q.Exacta ? 1 : 0);
}

TiradaLaboratorio TiraLaboratorioDe(Extended r1, Extended r2, Real6 Longitud, Real6 Separacion) {
  TiradaLaboratorio t;
  static_cast<Tirada&>(t) = TiraDe(r1, r2, Longitud, Separacion);
  t.Lineas = LineasCruzadas(t.S, Separacion);
  return t;
}

TiradaLaboratorio TiraLaboratorio(uint32_t& Semilla, Real6 Longitud, Real6 Separacion) {
  const uint32_t k1 = Semilla = SiguienteSemilla(Semilla);
  const uint32_t k2 = Semilla = SiguienteSemilla(Semilla);
  return TiraLaboratorioDeEstados(k1, k2, Longitud, Separacion);
}

TiradaLaboratorio CortaLaboratorio(Real6 Longitud, Real6 Separacion) {
  return TiraLaboratorio(Semilla, Longitud, Separacion);
}

RecuentoLaboratorio CuentaLaboratorioExacta(uint32_t& Semilla, int64_t Tiradas, Real6 Longitud,
                                            Real6 Separacion) {
  RecuentoLaboratorio r;
  uint32_t s = Semilla;
  for (int64_t i = 0; i < Tiradas; ++i) {
    const uint32_t k1 = SiguienteSemilla(s);
    s = SiguienteSemilla(k1);
    const TiradaLaboratorio t = TiraLaboratorioDeEstados(k1, s, Longitud, Separacion);
    r.Cortes += t.Corta;
    r.Lineas += t.Lineas;
  }
  r.Tiradas = Tiradas > 0 ? Tiradas : 0;
  Semilla = s;
  return r;
}
