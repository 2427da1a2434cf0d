#pragma once
// The 95% band of the estimate 2/p, p = crossings/throws, by the delta method:
// the standard error of p is sqrt(p(1-p)/n), and the estimate's slope in p is
// -2/p^2, so its standard error is 2/p^2 * sqrt(p(1-p)/n). The band is the
// estimate plus and minus 1.959964 of those.
#include <cstdint>

#include "extended.h"

struct Banda95 {
  Extended Estimacion;  // EstimaPi read back, the centre of the band
  Extended Bajo;
  Extended Alto;
};

// Crossings > 0.
Banda95 BandaDe(int32_t Tiradas, int32_t Cortes);
