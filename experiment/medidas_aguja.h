#pragma once
// A needle's length and its floor's spacing as one value, for what depends on both:
// the seed's own, 1 and 1, unless told otherwise.
#include "real6.h"

struct MedidasAguja {
  Real6 Longitud = Real6::DeBytes(0x81, 0, 0, 0, 0, 0);
  Real6 Separacion = Real6::DeBytes(0x81, 0, 0, 0, 0, 0);

  // L = D = 1: the seed's figures, to the last bit and the last character.
  bool EsLaDeLaSemilla() const { return *this == MedidasAguja{}; }
  // L > D: a throw may cross several lines, and the estimate counts them all.
  bool EsLarga() const { return LeeReal6(Longitud) > LeeReal6(Separacion); }
  friend bool operator==(const MedidasAguja&, const MedidasAguja&) = default;
};
