#pragma once
#include <cstdint>

// The figures of a run after its first Tiradas throws.
struct Hito {
  int32_t Tiradas = 0;
  int32_t Cortes = 0;
  friend constexpr bool operator==(const Hito&, const Hito&) = default;
};
