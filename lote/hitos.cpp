/*
 * Lists the rising counts 1, 2, 5, 10, 20... and ends in Tiradas.
 */
#include "hitos.h"

std::vector<int32_t> HitosDe(int32_t Tiradas) {
  std::vector<int32_t> hitos;
  // In 64 bits, since the step past 1000000000 would overflow an int32_t.
  for (int64_t decada = 1; decada <= Tiradas; decada *= 10)
    for (int64_t factor : {1, 2, 5})
      if (decada * factor <= Tiradas) hitos.push_back(static_cast<int32_t>(decada * factor));
  // 70 gives 1, 2, 5, 10, 20, 50, 70; 50 ends in itself, once.
  if (Tiradas >= 1 && (hitos.empty() || hitos.back() != Tiradas)) hitos.push_back(Tiradas);
  return hitos;
}
