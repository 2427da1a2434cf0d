/*
 * Estimates pi from a count of crossings, with a symmetric 95% band around it.
 */
#include "banda.h"

#include <cmath>

#include "cuentas.h"

namespace {
// The normal distribution's two-sided 95% point.
constexpr Extended Z95 = 1.959963984540054L;
}  // namespace

Banda95 BandaDe(int32_t Tiradas, int32_t Cortes) {
  const Extended n = Tiradas;
  const Extended p = Extended(Cortes) / n;
  const Extended estimacion = LeeReal6(EstimaPi(Tiradas, Cortes));
  // The slope of 2/p has size 2/p², which scales the standard error of p to the estimate's.
  const Extended error = Extended(2) / (p * p) * std::sqrt(p * (Extended(1) - p) / n);
  return {estimacion, estimacion - Z95 * error, estimacion + Z95 * error};
}
