/*
 * Works out the crossing proportion's standard error in extended and scales it into a symmetric
 * band; when every throw crosses, the width is zero.
 */
#include "banda.h"

#include "calculo.h"
#include "cuentas.h"

Banda95 BandaDe(int32_t Tiradas, int32_t Cortes) {
  const Extended n = Tiradas;
  const Extended p = Extended(Cortes) / n;
  const Extended estimacion = LeeReal6(EstimaPi(Tiradas, Cortes));
  const Extended raiz = Raiz(p * (Extended(1) - p) / n);
  const Extended error = Extended(2) / (p * p) * raiz;
  return {estimacion, estimacion - Z95 * error, estimacion + Z95 * error};
}
