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
