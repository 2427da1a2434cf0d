#pragma once
// One way ("path") of counting the laboratory's needles at the machine's speed, for any length L
// and spacing D. As for the seed's needle (veredicto.h), the throw depends only on the generator
// states k1 (position) and k2 (angle); each path approximates the second end in units of D,
//   u = k1/2^32 + (L/D) * rho(k2),
// with rho the seed's own approximate reach sin(theta) (the same folded angle and
// polynomial as veredicto_escalar.h or veredicto_simd.h), reads the verdict and the
// lines crossed off u wherever u lies farther than the path's margin from every
// whole number (a line), and makes the exact throw only inside it.
//
// The margin is worked out for each pair from the error budget below, every term of
// which is an analytic bound except CotaAlcance, the largest |rho - h| over all
// 2^32 angle states (h the seed's held reach, AlcanceRetenido), which does not
// depend on the pair and which bench/verdict_sweep measures by exhaustion. In units
// of D, the approximate u differs from the exact throw's s/D by at most
//   the position:  the path's rounding of k1/2^32, and the hold of y = k1 D/2^32
//                  (rounded to 64 bits, then to 40: below 2^-40 + 2^-63);
//   the reach:     R * CotaAlcance, with R = L/D; R as the path rounds it, times
//                  |rho| <= 1 + CotaAlcance; the product's rounding unless fused;
//   the holds:     dy = hold(S L) and h = hold(S) for the unit's sine S of the held
//                  theta: |dy/D - R h| <= R (2^-39 + 2^-62);
//   the sums:      the path's rounding of position + reach, and the exact throw's
//                  s = y + dy rounded to 64 bits (2^-64 of |s/D| <= 1 + R).
// Where u lies farther than that sum from every whole number, s/D lies strictly
// between the same two, so the lines crossed, |floor(u)|, and the verdict, u < 0 or
// u > 1, are the exact throw's (LineasCruzadas).
//
// A needle no longer than the spacing (L <= D) crosses at most one line, and the
// paths then compare the end, as the seed's do, with the lines shifted by one half:
// the position (k1 - 2^31)/2^32 is exact in double and rounds by at most 2^-26 in
// single, and the sum rounds by at most half a unit of [1/4, 1), the only place
// where the verdict can turn.
//
// A path is worth taking for a pair while its margin stays below its threshold
// (Umbral): beyond it too many throws would fall back to the exact one. Single
// precision then gives way to double, and double, for the longest needles over the
// narrowest floors (L/D near 10^9), to the exact throw for every needle
// (laboratorio_rapido.h chooses).
//
// Each path's file fills in a CaminoLaboratorio (laboratorio_escalar.cpp,
// laboratorio_avx2.cpp, laboratorio_avx512.cpp, laboratorio_simd128.cpp,
// laboratorio_simd128_simple.cpp).
#include <cstddef>
#include <cstdint>

#include "real6.h"

// A pair prepared for one path: L/D and the margin as the path reads them.
struct AgujaRapida {
  Real6 Longitud, Separacion;
  bool Larga = false;  // L > D: the needle can cross more than one line
  double Razon = 0;    // L/D rounded to double
  float RazonSimple = 0;
  double Margen = 0;  // in units of D; a power of two
  float MargenSimple = 0;
};

// How many of the throws crossed at least one line (Cortes) and the lines crossed.
struct CuentaRapida {
  int64_t Cortes = 0;
  int64_t Lineas = 0;
};

struct CaminoLaboratorio {
  const char* Nombre;
  // At least max |rho(k2) - AlcanceRetenido(k2)| over all angle states, as the path
  // computes rho; bench/verdict_sweep proves it.
  double CotaAlcance;
  // The unit roundoff of the path's arithmetic (2^-24 in single; in double a
  // little more than 2^-53, for x87 units that round twice).
  double Unidad;
  // The product by R and the sum with the position in one fused multiply-add.
  bool Fusionada;
  // The largest margin at which the path is worth taking.
  double Umbral;
  bool (*Disponible)();
  // R * rho(k2) for each angle state, in units of D, as the path forms it before
  // the sum with the position (exact in double for the single-precision paths).
  void (*Alcances)(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& Aguja);
  // The lines crossed by each given pair of states (the verdict: not zero).
  void (*Lineas)(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas, size_t n,
                 const AgujaRapida& Aguja);
  // The next Tiradas throws from the generator state Semilla, which it leaves after
  // the last draw; adds to Dudosas the throws made in full.
  CuentaRapida (*Cuenta)(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& Aguja,
                         int64_t& Dudosas);
};

// The error budget above for the pair on the path, in units of D, in two parts:
// the reach's, |R rho - dy/D| (what bench/verdict_sweep measures for each pair),
// and the rest (the position, its hold and the sums).
struct PartesPresupuesto {
  double Alcance, Resto;
};
PartesPresupuesto PartesDelPresupuesto(const CaminoLaboratorio& Camino, Real6 Longitud,
                                       Real6 Separacion);

// Their sum, with room for the rounding of the sum itself.
double PresupuestoLaboratorio(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion);

// The pair prepared for the path: its margin the power of two at or above the budget.
AgujaRapida PreparaAguja(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion);

// Whether the path is worth taking for the pair (its margin within Umbral).
bool SirveParaAguja(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion);

// The single-precision paths count only while L/D stays below this, far beyond any
// pair they are worth taking for (their lanes' tallies and lines stay within 32
// bits); from it on, forced for a longer needle, they make every throw exactly.
inline constexpr double RazonMaximaSimple = 0x1p12;

// The next Tiradas throws from Semilla, every one by the exact throw, all counted
// in Dudosas.
CuentaRapida CuentaExacta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& Aguja,
                          int64_t& Dudosas);

// The exact throw's lines for the pair of states: the paths' fallback, out of line.
int64_t LineasExactasDe(uint32_t k1, uint32_t k2, Real6 Longitud, Real6 Separacion);

// A Real6 in double, exactly (40 significant bits).
double DobleDeReal6(Real6 r);
