#pragma once
// The tallies of both pages and the estimate of pi that follows from a pair.
#include <cstdint>

#include "real6.h"

// Throws and crossings of the single-throw page (Ver) and of the batch page (SV).
// 0 at start; each grows by one or is reset to 0 with its partner.
extern int32_t TiradasVer, CortesVer, TiradasSV, CortesSV;

// A throw tally stops at the largest 32-bit count. A page asks SumaTirada before
// each throw: at the top it answers false, leaves the tally alone, and the page
// makes no throw. So no tally wraps to a negative figure, and since a crossing is
// counted only for a throw just counted, crossings never exceed throws.
inline constexpr int32_t TopeTiradas = 2147483647;

inline bool SumaTirada(int32_t& Tiradas) {
  if (Tiradas >= TopeTiradas) return false;
  ++Tiradas;
  return true;
}

// 2 * throws / crossings, the division first, held as Real6. Crossings > 0.
Real6 EstimaPi(int32_t Tiradas, int32_t Cortes);

// The laboratory's estimate 2 L N / (D X) after Tiradas throws that crossed Lineas
// lines in all (Lineas > 0), held as Real6. In extended, in this order, each step
// rounded: q = N / X, p = q * 2.0 (exact), a = p * L, e = a / D; then e is held.
// With L = D = 1 the last two steps are exact, so it is EstimaPi's value bit for bit.
Real6 EstimaPiLaboratorio(int64_t Tiradas, int64_t Lineas, Real6 Longitud, Real6 Separacion);
