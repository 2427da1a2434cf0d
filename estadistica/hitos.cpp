/*
 * Builds ascending lists of throw counts without repeats; the dense list starts from the sparse
 * one and merges in rounded powers of ten.
 */
#include "hitos.h"

#include <algorithm>
#include <cmath>

std::vector<int32_t> HitosDe(int32_t Tiradas) {
  std::vector<int32_t> hitos;
  // Counted in 64 bits: near the int32_t limit decada reaches 10^10 before the loop ends.
  for (int64_t decada = 1; decada <= Tiradas; decada *= 10)
    for (int64_t factor : {1, 2, 5})
      if (decada * factor <= Tiradas) hitos.push_back(static_cast<int32_t>(decada * factor));
  if (Tiradas >= 1 && (hitos.empty() || hitos.back() != Tiradas)) hitos.push_back(Tiradas);
  return hitos;
}

std::vector<int32_t> HitosDensos(int32_t Tiradas, int PorDecada) {
  std::vector<int32_t> hitos = HitosDe(Tiradas);
  for (int64_t k = 0;; ++k) {
    const double n = std::round(std::pow(10.0, static_cast<double>(k) / PorDecada));
    if (n > Tiradas) break;
    hitos.push_back(static_cast<int32_t>(n));
  }
  // Small powers round alike (1.12 and 1.26 both give 1), and unique drops only neighbours.
  std::sort(hitos.begin(), hitos.end());
  hitos.erase(std::unique(hitos.begin(), hitos.end()), hitos.end());
  return hitos;
}
