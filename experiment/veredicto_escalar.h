#pragma once
// The batch page's verdict from the two generator states, in plain double
// arithmetic: the portable path, which every target takes, and the one throw of
// the batch page, CortaSV, made on it.
//
// With length and spacing 1.0 the position is y = k1/2^32 exactly and the angle
// the state k2 on the circle: theta = pi*k2/2^31 up to the holds. The angle is
// folded exactly in integers into t in [-2^30, 2^30] with the same sine,
// sin(theta) = sin(pi/2 * t/2^30), and z = t/2^30 is exact in double; the reach is
// then an odd polynomial in z. The second end is compared with the lines shifted
// by one half, y - 1/2 + reach against -1/2 and +1/2, so that the position
// (k1 - 2^31)/2^32 is exact and the sum's rounding smallest where it matters.
#include <cmath>
#include <cstdint>

#include "azar.h"
#include "tirada.h"

namespace veredicto_detalle {

// Margin: where the approximate end lies farther than this from a line, the full
// throw's verdict is the same. The argument: the held dy differs from
// sin(pi*k2/2^31) by the holds of theta (at most 2^-38, as theta < 8) and of dy
// (2^-41) and the unit's sine (below 2^-62): below 4.2e-12. The polynomial below
// differs from sin(pi/2 z) on [-1, 1] by at most 6.92e-11 (a minimax fit, with its
// coefficients as rounded to double), and its evaluation, eleven operations on
// values below 1.6 each rounded by at most 2^-53 relative, adds below 3e-15; the
// position is exact and the sum rounds by at most 2^-54. In all, the approximate
// end lies within 7.4e-11 < 2^-33 of y + dy, an eighth of the margin. Since the
// full throw's s is y + dy rounded to 64 bits, which is monotone and keeps 0 and 1,
// an end beyond the margin on one side of a line leaves s strictly on that side.
// The bound holds as well where double expressions are evaluated in the x87 unit
// with its wider precision (32-bit x86, FLT_EVAL_METHOD 2): each operation then
// rounds at most once to 64 bits and once more to 53, below 2^-53 + 2^-64
// relative. bench/verdict_sweep measures the reach's error over all 2^32 angle
// states.
inline constexpr double MargenEscalar = 0x1p-30;
inline constexpr double RedondeoEscalar = 0x1p-53;

// sin(pi/2 z) = z * (C0 + C1 z^2 + ... + C5 z^10) on [-1, 1].
inline constexpr double C0 = 0x1.921fb54440bcfp+0, C1 = -0x1.4abbce5e590e3p-1,
                        C2 = 0x1.466bc3ae7f33bp-4, C3 = -0x1.32d1be61fcc37p-8,
                        C4 = 0x1.50279826f42b4p-13, C5 = -0x1.ce72db1f8a952p-19;

// The angle state folded onto [-2^30, 2^30] with the same sine: the second and
// third quarter turns (bits 31 and 30 differ) are reflected, t = 2^31 - k2.
constexpr int32_t AnguloPlegado(uint32_t k2) {
  const uint32_t t = ((k2 ^ (k2 << 1)) & 0x80000000u) ? 0x80000000u - k2 : k2;
  return static_cast<int32_t>(t);
}

// The position less one half, (k1 - 2^31)/2^32, exactly.
inline double PosicionCentrada(uint32_t k1) {
  return static_cast<double>(static_cast<int32_t>(k1 ^ 0x80000000u)) * 0x1p-32;
}

}  // namespace veredicto_detalle

// The reach sin(theta) as the scalar path computes it.
inline double AlcanceEscalar(uint32_t k2) {
  using namespace veredicto_detalle;
  const double z = static_cast<double>(AnguloPlegado(k2)) * 0x1p-30;
  const double z2 = z * z;
  double p = C5;
  p = p * z2 + C4;
  p = p * z2 + C3;
  p = p * z2 + C2;
  p = p * z2 + C1;
  p = p * z2 + C0;
  return z * p;
}

struct VeredictoRapido {
  bool Corta;   // the verdict, where not Dudoso
  bool Dudoso;  // the end lies within the margin of a line: make the full throw
};

inline VeredictoRapido VeredictoEscalarDe(uint32_t k1, uint32_t k2) {
  using namespace veredicto_detalle;
  // The end's distance from the middle between the lines; a - 1/2 is exact
  // wherever it comes near the margin (within a factor two of 1/2).
  const double a = std::fabs(PosicionCentrada(k1) + AlcanceEscalar(k2));
  return {a > 0.5, !(std::fabs(a - 0.5) > MargenEscalar)};
}

// The verdicts of the next Tiradas throws from Semilla one bit each, as the
// portable path reads them (CaminoVeredicto::Marcas).
inline void MarcasEscalares(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits, int64_t& Dudosas) {
  uint32_t s = Semilla;
  for (int32_t desde = 0; desde < Tiradas; desde += 32) {
    const int32_t n = Tiradas - desde < 32 ? Tiradas - desde : 32;
    uint32_t palabra = 0;
    for (int32_t i = 0; i < n; ++i) {
      const uint32_t k1 = SiguienteSemilla(s);
      s = SiguienteSemilla(k1);
      const VeredictoRapido v = VeredictoEscalarDe(k1, s);
      uint32_t corta = v.Corta;
      if (v.Dudoso) [[unlikely]] {
        corta = CortaSVExactaDe(k1, s);
        ++Dudosas;
      }
      palabra |= corta << i;
    }
    Bits[desde / 32] = palabra;
  }
  Semilla = s;
}

// The batch page's verdict for the throw whose draws leave the generator in the
// states k1 (position) and k2 (angle), as a pure function: read off a double
// approximation of the second end, with the full throw only for an end within its
// margin of a line. Same verdict, a fraction of the work.
inline bool CortaSVDe(uint32_t k1, uint32_t k2) {
  static_assert(LongitudSV == UnoReal6 && SeparacionSV == UnoReal6);
  const VeredictoRapido v = VeredictoEscalarDe(k1, k2);
  if (v.Dudoso) [[unlikely]]
    return CortaSVExactaDe(k1, k2);
  return v.Corta;
}

// One throw of the batch page: the verdict only. Takes two draws.
inline bool CortaSV() {
  const uint32_t k1 = Semilla = SiguienteSemilla(Semilla);
  const uint32_t k2 = Semilla = SiguienteSemilla(Semilla);
  return CortaSVDe(k1, k2);
}
