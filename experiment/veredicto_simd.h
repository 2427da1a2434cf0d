#pragma once
// What the vector paths share: where they are built, and their single-precision
// reach and margin. They fold the angle state exactly as the scalar path does
// (veredicto_escalar.h) and compare the end with the lines shifted by one half.
#include <cstdint>

#include "azar.h"

// The vector paths exist for x86-64 with GCC or Clang, whose per-function target
// attributes let one file hold code for processors the binary may not run on; the
// processor is asked at run time. Not with GCC for Windows, which does not align
// the stack for spilled 256- and 512-bit registers.
#if (defined(__x86_64__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__)) && \
    !(defined(_WIN32) && !defined(__clang__))
#define LANZIL_VECTORES_X86 1
#else
#define LANZIL_VECTORES_X86 0
#endif

namespace veredicto_simd {

// The generator states of the next n throws from Semilla, the position's in K1
// and the angle's in K2: where the lanes start.
inline void EstadosSeguidos(uint32_t Semilla, uint32_t* K1, uint32_t* K2, int n) {
  for (int i = 0; i < n; ++i) {
    K1[i] = SiguienteSemilla(Semilla);
    Semilla = K2[i] = SiguienteSemilla(K1[i]);
  }
}

// Margin of the single-precision paths. The argument: the held dy lies within
// 4.2e-12 of sin(pi*k2/2^31) (veredicto_escalar.h). The reach z * P(z^2) below is
// computed from z = t/2^30 with t rounded to 24 bits (below 2^-24 relative), four
// fused multiply-adds and three products, each rounded once to single; its
// difference from the held dy, all of these together, is what bench/verdict_sweep
// measures over every angle state, exactly (single values are exact in double),
// and it must stay below the margin less the rest: the position (k1 - 2^31)/2^32
// rounded to 24 bits (at most 2^-26) and the sum y - 1/2 + reach rounded once
// (at most 2^-25 where it lies within 1 of the middle, which is where the verdict
// can turn). The fit alone (minimax, coefficients rounded to single) is within
// 7.2e-8 of sin(pi/2 z); the whole reach within about 2e-7, a fifth of the margin.
// As in the scalar path, an end beyond the margin leaves the full throw's s
// strictly on the same side of the line.
inline constexpr float Margen = 0x1p-20f;
inline constexpr double Redondeo = 0x1p-26 + 0x1p-25;

// sin(pi/2 z) = z * (C0 + C1 z^2 + ... + C4 z^8) on [-1, 1].
inline constexpr float C0 = 0x1.921fb6p+0f, C1 = -0x1.4abbc8p-1f, C2 = 0x1.4669bep-4f,
                       C3 = -0x1.326490p-8f, C4 = 0x1.3efc60p-13f;

// The map of the generator over Pasos draws, s -> A*s + C, for lanes that each
// step over the throws of the others.
template <uint64_t Pasos>
struct Salto {
  static constexpr uint32_t C = SaltaSemilla(0, Pasos);
  static constexpr uint32_t A = SaltaSemilla(1, Pasos) - C;
};

}  // namespace veredicto_simd
