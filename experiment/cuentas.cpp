/*
 * Keeps both pages' tallies and turns throws and crossings into estimates of pi, held as Real6
 * only at the end.
 */
#include "cuentas.h"

int32_t TiradasVer = 0;
int32_t CortesVer = 0;
int32_t TiradasSV = 0;
int32_t CortesSV = 0;

Real6 EstimaPi(int32_t Tiradas, int32_t Cortes) {
  const Extended q = Extended(Tiradas) / Extended(Cortes);
  const Extended p = q * Extended(2.0f);
  return GuardaReal6(p);
}

Real6 EstimaPiLaboratorio(int64_t Tiradas, int64_t Lineas, Real6 Longitud, Real6 Separacion) {
  const Extended q = Extended(Tiradas) / Extended(Lineas);
  const Extended p = q * Extended(2.0f);
  // With 710 throws, 226 lines, L = 1 and D = 2, p is about 6.28319 and e about 3.14159.
  const Extended a = p * LeeReal6(Longitud);
  const Extended e = a / LeeReal6(Separacion);
  return GuardaReal6(e);
}
