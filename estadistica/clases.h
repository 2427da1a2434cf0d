#pragma once
// The histogram of repeated experiments' estimates: its bars and their counts.
#include <cstdint>
#include <vector>

#include "experimentos.h"

// The bars. Each holds the same number of consecutive crossing counts, so that
// the estimates, 2N/C and never evenly spaced, fall into them without the comb
// that bars of one width would make of them; a bar spans from halfway to the
// estimate beyond its first count to halfway to the one beyond its last. The axis
// spans pi plus and minus five theoretical deviations, no lower than 2 (no estimate
// is), so that the normal curve shows whole; the estimates beyond it are counted
// in Fuera.
struct Clases {
  std::vector<double> Bordes;    // ascending, one more than the bars
  std::vector<int64_t> Cuentas;  // estimates in each bar
  int64_t Fuera = 0;
  // The bars' mean width: each is drawn as high as its count would be in a bar of
  // this width, and the normal curve as the count expected in one.
  double AnchoMedio() const { return (Bordes.back() - Bordes.front()) / Cuentas.size(); }
  double Alto(size_t k) const { return Cuentas[k] * AnchoMedio() / (Bordes[k + 1] - Bordes[k]); }
};

// For any needle: its estimates 2rN/X over the counts X of the table.
Clases ClasesDe(int32_t Tiradas, const FrecuenciaCortes& Frecuencia, int64_t Estimaciones,
                const MedidasAguja& Medidas = {});

// The normal curve of mean pi and the theoretical deviation drawn over the bars:
// the number of estimates expected at x in a bar of the mean width.
double AltoNormal(const ResumenBloques& Resumen, const Clases& c, double x);

// The highest bar or the curve's peak, whichever is higher: the plot's top follows it.
double AltoMaximo(const ResumenBloques& Resumen, const Clases& c);
