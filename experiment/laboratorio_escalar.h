#pragma once
// The laboratory's portable path in double: the seed's double reach
// (AlcanceEscalar) times L/D, and the end read against the lines as
// laboratorio_rapido.h says. Every operation below is one double operation,
// rounded once (twice where an x87 unit evaluates double expressions, which the
// path's Unidad allows for); the WebAssembly path makes the same ones, two
// throws at a time, and so gives the same bits.
#include <cstdint>

#include "camino_laboratorio.h"
#include "veredicto_escalar.h"

namespace laboratorio_detalle {

struct LineasRapidas {
  int64_t Lineas;  // where not Dudosa
  bool Dudosa;     // the end lies within the margin of a line: make the exact throw
};

// R * rho(k2) as the path forms it.
inline double AlcanceLaboratorio(uint32_t k2, const AgujaRapida& Aguja) {
  return AlcanceEscalar(k2) * Aguja.Razon;
}

// L <= D: the end against the lines shifted by one half, as the seed's path reads
// it; a - 1/2 is exact wherever a lies in [1/4, 1].
inline LineasRapidas LineasCortaDe(uint32_t k1, uint32_t k2, const AgujaRapida& Aguja) {
  const double a =
      std::fabs(veredicto_detalle::PosicionCentrada(k1) + AlcanceLaboratorio(k2, Aguja));
  return {a > 0.5, !(std::fabs(a - 0.5) > Aguja.Margen)};
}

// L > D: u = k1/2^32 + R rho, exact position; u - floor(u) is exact, and |u| stays
// far below 2^53 and 2^63 for every pair the path is taken for.
inline LineasRapidas LineasLargaDe(uint32_t k1, uint32_t k2, const AgujaRapida& Aguja) {
  const double u = static_cast<double>(k1) * 0x1p-32 + AlcanceLaboratorio(k2, Aguja);
  auto piso = static_cast<int64_t>(u);  // toward zero
  piso -= u < static_cast<double>(piso);
  const double resto = u - static_cast<double>(piso);
  return {piso < 0 ? -piso : piso, !(resto > Aguja.Margen && resto < 1.0 - Aguja.Margen)};
}

template <bool Larga>
inline LineasRapidas LineasDe(uint32_t k1, uint32_t k2, const AgujaRapida& Aguja) {
  if constexpr (Larga)
    return LineasLargaDe(k1, k2, Aguja);
  else
    return LineasCortaDe(k1, k2, Aguja);
}

// The unit roundoff of the double paths: 2^-53, and 2^-64 more where an x87 unit
// rounds first to its own 64 bits.
inline constexpr double UnidadDoble = 0x1p-53 + 0x1p-64;

// A margin worth the double paths: beyond 2^-4 about one throw in eight falls back.
inline constexpr double UmbralDoble = 0x1p-4;

}  // namespace laboratorio_detalle
