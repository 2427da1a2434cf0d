#pragma once
// The random source: a linear congruential generator on 32 bits,
//   Semilla := Semilla * 134775813 + 1  (mod 2^32),
// whose draw is the new Semilla times 2^-32. It runs through all 2^32 states.
#include <cstdint>

#include "extended.h"
#include "real6.h"

// The process-wide generator state: 0 at start, changed only by Azar.
extern uint32_t Semilla;

inline constexpr uint32_t MultiplicadorAzar = 134775813;  // 08088405 hexadecimal
inline constexpr uint32_t IncrementoAzar = 1;

// One step of the generator, as a pure function.
constexpr uint32_t SiguienteSemilla(uint32_t s) {
  return s * MultiplicadorAzar + IncrementoAzar;
}

// The state k steps after s, in O(log k): the step is the affine map
// s -> a*s + c, and composing it with itself doubles the distance.
constexpr uint32_t SaltaSemilla(uint32_t s, uint64_t k) {
  uint32_t a = MultiplicadorAzar, c = IncrementoAzar;  // the map for 2^i steps
  uint32_t ma = 1, mc = 0;                             // the map for the steps taken so far
  while (k) {
    if (k & 1) {
      ma = a * ma;
      mc = a * mc + c;
    }
    c = a * c + c;
    a = a * a;
    k >>= 1;
  }
  return ma * s + mc;
}

// The draw that a given state yields: s * 2^-32, exact in extended. The factor is
// a double constant: exact in either arithmetic, and a compile-time one in the
// software arithmetic even where long double is another format.
inline Extended AzarDe(uint32_t s) {
  return static_cast<Extended>(s) * 0x1p-32;
}

// Advances Semilla one step and gives the draw, in [0, 1).
inline Extended Azar() {
  Semilla = SiguienteSemilla(Semilla);
  return AzarDe(Semilla);
}

// Aleatorio's arithmetic for a given draw r: the result Bajo + r * (Alto - Bajo),
// each step in extended, held as Real6.
inline Real6 AleatorioDe(Extended r, Real6 Bajo, Real6 Alto) {
  const Extended d = LeeReal6(Alto) - LeeReal6(Bajo);
  const Extended p = r * d;
  const Extended s = p + LeeReal6(Bajo);
  return GuardaReal6(s);
}

// A draw from Bajo up to (not including) Alto; takes exactly one draw of Azar.
inline Real6 Aleatorio(Real6 Bajo, Real6 Alto) {
  return AleatorioDe(Azar(), Bajo, Alto);
}
