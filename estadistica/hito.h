#pragma once
#include <cstdint>

// The figures of a run after its first Tiradas throws. Lineas, the lines crossed in
// all, counts only for a needle longer than its spacing; for any other the lines
// crossed are the crossings, and it may stay 0.
struct Hito {
  int32_t Tiradas = 0;
  int32_t Cortes = 0;
  int64_t Lineas = 0;
  friend constexpr bool operator==(const Hito&, const Hito&) = default;
};
