#pragma once
// The laboratory: the seed's throw with the user's needle and floor. The length L
// and the spacing D are Real6 values read where the seed reads its constants; the
// arithmetic and its order are the seed's (TiraDe), and the two draws come from the
// one generator. The floor is ruled every D, with a line at every whole multiple of
// D, so a needle longer than the spacing may cross several: the throw gives the
// seed's verdict (at least one line crossed) and the number of lines crossed.
#include <cstdint>

#include "azar.h"
#include "extended.h"
#include "real6.h"
#include "tirada.h"

// One throw of the laboratory: the held y, deg, theta and dy that draw the needle on
// its floor and in the sample space, the second end s, the verdict and the lines.
struct TiradaLaboratorio : Tirada {
  int64_t Lineas = 0;
};

// The lines at whole multiples of D that a needle from a first end in [0, D) to the
// second end S crosses: k*D for k >= 1 with S > k*D, and for k <= 0 with S < k*D,
// each compared exactly. A second end exactly on a line does not cross it, as in the
// seed's verdict. D > 0, and |S| / D below 2^61 (beyond it, the overflow error).
int64_t LineasCruzadas(Extended S, Real6 Separacion);

// The throw for the two draws r1 (position) and r2 (angle), as a pure function.
TiradaLaboratorio TiraLaboratorioDe(Extended r1, Extended r2, Real6 Longitud, Real6 Separacion);

// The throw whose draws leave the generator in the states k1 (position) and k2
// (angle): the vector paths' fallback.
inline TiradaLaboratorio TiraLaboratorioDeEstados(uint32_t k1, uint32_t k2, Real6 Longitud,
                                                  Real6 Separacion) {
  return TiraLaboratorioDe(AzarDe(k1), AzarDe(k2), Longitud, Separacion);
}

// The next throw from the generator state Semilla, which it advances by two draws.
TiradaLaboratorio TiraLaboratorio(uint32_t& Semilla, Real6 Longitud, Real6 Separacion);

// The next throw from the process-wide generator, as CortaVer and CortaSV take it.
TiradaLaboratorio CortaLaboratorio(Real6 Longitud, Real6 Separacion);

// What a stretch of throws gives: throws, those that crossed at least one line, and
// the lines crossed by all of them. Stretches add up in any grouping.
struct RecuentoLaboratorio {
  int64_t Tiradas = 0;
  int64_t Cortes = 0;
  int64_t Lineas = 0;
  RecuentoLaboratorio& operator+=(const RecuentoLaboratorio& o) {
    Tiradas += o.Tiradas;
    Cortes += o.Cortes;
    Lineas += o.Lineas;
    return *this;
  }
  friend constexpr bool operator==(const RecuentoLaboratorio&,
                                   const RecuentoLaboratorio&) = default;
};

// The next Tiradas throws from Semilla, one exact throw after another; Semilla is
// left after the last draw.
RecuentoLaboratorio CuentaLaboratorioExacta(uint32_t& Semilla, int64_t Tiradas, Real6 Longitud,
                                            Real6 Separacion);

// The same figures on the fastest way this build has for the pair: the seed's paths
// where L = D = 1 (where the lines crossed are the crossings), the laboratory's
// (laboratorio_rapido.h, where it is defined) elsewhere, each exact throw for throw.
RecuentoLaboratorio CuentaLaboratorio(uint32_t& Semilla, int64_t Tiradas, Real6 Longitud,
                                      Real6 Separacion);

// Whether the pair is the seed's own, L = D = 1.
constexpr bool EsLaAgujaDeLaSemilla(Real6 Longitud, Real6 Separacion) {
  return Longitud == UnoReal6 && Separacion == UnoReal6;
}

// Throws can start anywhere in the sequence: after K throws from start-up, for
// 0 <= K < 2^53. The generator runs through 2^32 states, so past 2^31 throws the
// sequence comes round to its start again.
inline constexpr int64_t TopeDesde = int64_t{1} << 53;

// The generator state after the first K throws from start-up (two draws each).
constexpr uint32_t SemillaTrasTiradas(int64_t K) {
  return SaltaSemilla(0, 2 * static_cast<uint64_t>(K));
}
