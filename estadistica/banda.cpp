#include "banda.h"

#include <cmath>

#include "cuentas.h"

namespace {
// The normal distribution's two-sided 95% point.
const Extended Z95 = 1.959963984540054L;
}  // namespace

Banda95 BandaDe(int32_t Tiradas, int32_t Cortes) {
  const Extended n = Tiradas;
  const Extended p = Extended(Cortes) / n;
  const Extended estimacion = LeeReal6(EstimaPi(Tiradas, Cortes));
  // The root alone is taken in the host's long double: the band is a statistical
  // figure of our own, not a value the experiment has to reproduce.
  const Extended raiz = std::sqrt(static_cast<long double>(p * (Extended(1) - p) / n));
  const Extended error = Extended(2) / (p * p) * raiz;
  return {estimacion, estimacion - Z95 * error, estimacion + Z95 * error};
}
