// The laboratory's WebAssembly SIMD path in single precision: the seed's own
// single-precision reach (alcance_simd128.h), four throws to a register, in four
// streams whose states stay in locals, as the seed's WebAssembly path counts.
//
// The margin comes from the budget of camino_laboratorio.h with the unit 2^-24
// and no fused operation: baseline WebAssembly SIMD has none, so the product by
// L/D and the sum with the position are each rounded once to single (and the
// build says -ffp-contract=off besides). Every term is analytic but the reach's,
// CotaAlcance, the largest |rho - h| over all 2^32 angle states of this very
// reach: bench/verdict_sweep measures it, built for WebAssembly and run under
// node (docs/aritmetica.md has the figure); the same reach is the seed's
// WebAssembly path's, whose sweep gives the same number.
//
// The hot loop makes no call: a round with a throw inside the margin is noted
// (its number and lanes), those lanes count for nothing in the loop, and their
// exact throws are made once the loop is out.
#include "camino_laboratorio.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <algorithm>
#include <bit>

#include "alcance_simd128.h"
#include "veredicto_simd.h"

namespace {

using namespace veredicto_simd;

constexpr int Ancho = 4;                      // throws in a register
constexpr int Corrientes = 4;                 // streams, so that independent work overlaps
constexpr int PorRonda = Corrientes * Ancho;  // throws in a round
using S = Salto<2 * PorRonda>;

// Rounds a loop makes at most before it returns: an engine that replaces a hot
// function in the background runs the new code from its next call on. Its lanes'
// 32-bit tallies hold, for L/D below RazonMaximaSimple = 2^12, at most
// 4 streams x 2^12 rounds x (1 + 2^12) lines.
constexpr int32_t RondasPorLlamada = 1 << 12;
constexpr int Anotables = 64;  // rounds noted before the loop stops to make them

bool Disponible() {
  return true;  // a module built with SIMD runs only where the engine has it
}

// The pair's and the reach's constants as values in locals, read once per call:
// as immediates the compiler would build each one again inside the loop.
struct Constantes {
  v128_t Minimo, Escala30, Escala31, Escala32, Mitad, Razon, Margen, Tope, Uno, C0, C1, C2, C3, C4,
      A, C;
};

// For a short needle Tope is 1/2 + margin (a crossing beyond the margin), for a
// long one 1 - margin; both exact in single for the margins the path takes.
struct Valores {
  float f[12];
  uint32_t n[3];
};

Valores ValoresDe(const AgujaRapida& a) {
  const float tope = a.Larga ? 1.0f - a.MargenSimple : 0.5f + a.MargenSimple;
  return {
      {0x1p-30f, 0x1p-31f, 0x1p-32f, 0.5f, a.RazonSimple, a.MargenSimple, tope, C0, C1, C2, C3, C4},
      {0x80000000u, S::A, S::C}};
}

Constantes LeeConstantes(const Valores& Origen) {
  // Through a volatile pointer, so that they are values and not immediates.
  const Valores* volatile p = &Origen;
  const float* v = p->f;
  const uint32_t* n = p->n;
  return {wasm_i32x4_splat(static_cast<int32_t>(n[0])),
          wasm_f32x4_splat(v[0]),
          wasm_f32x4_splat(v[1]),
          wasm_f32x4_splat(v[2]),
          wasm_f32x4_splat(v[3]),
          wasm_f32x4_splat(v[4]),
          wasm_f32x4_splat(v[5]),
          wasm_f32x4_splat(v[6]),
          wasm_i32x4_splat(1),
          wasm_f32x4_splat(v[7]),
          wasm_f32x4_splat(v[8]),
          wasm_f32x4_splat(v[9]),
          wasm_f32x4_splat(v[10]),
          wasm_f32x4_splat(v[11]),
          wasm_i32x4_splat(static_cast<int32_t>(n[1])),
          wasm_i32x4_splat(static_cast<int32_t>(n[2]))};
}

// R * rho for four angle states, as the path forms it: the product rounded.
inline v128_t AlcancePar(v128_t k2, const Constantes& K) {
  return wasm_f32x4_mul(alcance_simd128::Alcance(k2, K), K.Razon);
}

struct Lineas4 {
  // The lines crossed, 0 where Dudosa; for a short needle all ones where it
  // crosses (minus one).
  v128_t Lineas;
  v128_t Dudosa;  // all ones within the margin of a line: the exact throw decides
};

// L <= D: the end against the lines shifted by one half; a - 1/2 is exact
// wherever a lies in [1/4, 1], so a > 1/2 + margin is the crossing off the margin.
inline Lineas4 LineasCorta(v128_t k1, v128_t k2, const Constantes& K) {
  const v128_t c =
      wasm_f32x4_mul(wasm_f32x4_convert_i32x4(wasm_v128_xor(k1, K.Minimo)), K.Escala32);
  const v128_t a = wasm_f32x4_abs(wasm_f32x4_add(c, AlcancePar(k2, K)));
  const v128_t d = wasm_f32x4_abs(wasm_f32x4_sub(a, K.Mitad));
  return {wasm_f32x4_gt(a, K.Tope), wasm_f32x4_le(d, K.Margen)};
}

// L > D: u = k1/2^32 + R rho, the position from k1/2 (exact in 31 bits, then
// rounded to single); u - floor(u) is exact; |floor(u)| stays below 2^13.
inline Lineas4 LineasLarga(v128_t k1, v128_t k2, const Constantes& K) {
  const v128_t p = wasm_f32x4_mul(wasm_f32x4_convert_i32x4(wasm_u32x4_shr(k1, 1)), K.Escala31);
  const v128_t u = wasm_f32x4_add(p, AlcancePar(k2, K));
  const v128_t piso = wasm_f32x4_floor(u);
  const v128_t resto = wasm_f32x4_sub(u, piso);
  const v128_t dudosa = wasm_v128_or(wasm_f32x4_le(resto, K.Margen), wasm_f32x4_ge(resto, K.Tope));
  const v128_t lineas = wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_abs(piso));
  return {wasm_v128_andnot(lineas, dudosa), dudosa};
}

template <bool Larga>
inline Lineas4 LineasDe(v128_t k1, v128_t k2, const Constantes& K) {
  if constexpr (Larga)
    return LineasLarga(k1, k2, K);
  else
    return LineasCorta(k1, k2, K);
}

// The four streams' states: lane i of stream j holds throw j*Ancho + i of each round.
struct Corrientes4 {
  v128_t P0, P1, P2, P3;  // position states
  v128_t G0, G1, G2, G3;  // angle states
};

Corrientes4 Arranca(uint32_t Semilla) {
  alignas(16) uint32_t e1[PorRonda], e2[PorRonda];
  EstadosSeguidos(Semilla, e1, e2, PorRonda);
  return {wasm_v128_load(e1),      wasm_v128_load(e1 + 4), wasm_v128_load(e1 + 8),
          wasm_v128_load(e1 + 12), wasm_v128_load(e2),     wasm_v128_load(e2 + 4),
          wasm_v128_load(e2 + 8),  wasm_v128_load(e2 + 12)};
}

inline v128_t Avanza(v128_t k, const Constantes& K) {
  return wasm_i32x4_add(wasm_i32x4_mul(k, K.A), K.C);
}

inline void AvanzaTodas(Corrientes4& E, const Constantes& K) {
  E.P0 = Avanza(E.P0, K);
  E.P1 = Avanza(E.P1, K);
  E.P2 = Avanza(E.P2, K);
  E.P3 = Avanza(E.P3, K);
  E.G0 = Avanza(E.G0, K);
  E.G1 = Avanza(E.G1, K);
  E.G2 = Avanza(E.G2, K);
  E.G3 = Avanza(E.G3, K);
}

// A lane mask of the round's 16 throws from four vectors of all-ones lanes.
inline uint32_t Mascara(v128_t m0, v128_t m1, v128_t m2, v128_t m3) {
  return wasm_i32x4_bitmask(m0) | wasm_i32x4_bitmask(m1) << 4 | wasm_i32x4_bitmask(m2) << 8 |
         wasm_i32x4_bitmask(m3) << 12;
}

// A round with throws inside the margin: its number and those throws' lanes.
struct RondaDudosa {
  int32_t Ronda;
  uint32_t Dudosas;
};

// The lanes' tallies: for a short needle less one for each crossing (Lineas);
// for a long one the lines and the lanes that cross.
struct Tallas {
  v128_t Lineas, Cortes;
};

// The rounds Desde to Hasta - 1 of a count from E, doubtful lanes left out of
// the tallies and their rounds noted in Lista. Stops after the round that fills
// Lista; gives the next round. No call inside, so that the states stay in registers.
template <bool Larga>
__attribute__((noinline)) int32_t CuentaRondas(Corrientes4& E, Tallas& T, int32_t Desde,
                                               int32_t Hasta, const Valores& V, RondaDudosa* Lista,
                                               int& Notadas) {
  const Constantes K = LeeConstantes(V);
  Corrientes4 e = E;
  v128_t lineas = wasm_i32x4_splat(0), cortes = wasm_i32x4_splat(0);
  int notadas = 0;
  int32_t r = Desde;
  while (r < Hasta) {
    const Lineas4 v0 = LineasDe<Larga>(e.P0, e.G0, K);
    const Lineas4 v1 = LineasDe<Larga>(e.P1, e.G1, K);
    const Lineas4 v2 = LineasDe<Larga>(e.P2, e.G2, K);
    const Lineas4 v3 = LineasDe<Larga>(e.P3, e.G3, K);
    lineas = wasm_i32x4_add(lineas, wasm_i32x4_add(wasm_i32x4_add(v0.Lineas, v1.Lineas),
                                                   wasm_i32x4_add(v2.Lineas, v3.Lineas)));
    if constexpr (Larga) {
      const v128_t c01 =
          wasm_i32x4_add(wasm_u32x4_min(v0.Lineas, K.Uno), wasm_u32x4_min(v1.Lineas, K.Uno));
      const v128_t c23 =
          wasm_i32x4_add(wasm_u32x4_min(v2.Lineas, K.Uno), wasm_u32x4_min(v3.Lineas, K.Uno));
      cortes = wasm_i32x4_add(cortes, wasm_i32x4_add(c01, c23));
    }
    const v128_t dudosa =
        wasm_v128_or(wasm_v128_or(v0.Dudosa, v1.Dudosa), wasm_v128_or(v2.Dudosa, v3.Dudosa));
    AvanzaTodas(e, K);
    if (wasm_v128_any_true(dudosa)) [[unlikely]] {
      Lista[notadas++] = {r, Mascara(v0.Dudosa, v1.Dudosa, v2.Dudosa, v3.Dudosa)};
      if (notadas == Anotables) {
        ++r;
        break;
      }
    }
    ++r;
  }
  E = e;
  T.Lineas = lineas;
  T.Cortes = cortes;
  Notadas = notadas;
  return r;
}

int64_t SumaCarriles(v128_t v) {
  return static_cast<int64_t>(wasm_i32x4_extract_lane(v, 0)) + wasm_i32x4_extract_lane(v, 1) +
         wasm_i32x4_extract_lane(v, 2) + wasm_i32x4_extract_lane(v, 3);
}

// The tallies of a call into c.
template <bool Larga>
void Suma(const Tallas& T, CuentaRapida& c) {
  if constexpr (Larga) {
    c.Lineas += SumaCarriles(T.Lineas);
    c.Cortes += SumaCarriles(T.Cortes);
  } else {
    c.Cortes -= SumaCarriles(T.Lineas);
  }
}

// The exact throws of a round's doubtful lanes, the round of a count from Semilla.
void Exactas(uint32_t Semilla, int64_t Ronda, uint32_t Dudosas, const AgujaRapida& a,
             CuentaRapida& c, int64_t& Cuantas) {
  for (uint32_t d = Dudosas; d; d &= d - 1) {
    const int carril = std::countr_zero(d);
    const uint32_t antes =
        SaltaSemilla(Semilla, 2 * (static_cast<uint64_t>(Ronda) * PorRonda + carril));
    const uint32_t k1 = SiguienteSemilla(antes);
    const int64_t l = LineasExactasDe(k1, SiguienteSemilla(k1), a.Longitud, a.Separacion);
    c.Cortes += l != 0;
    c.Lineas += l;
    ++Cuantas;
  }
}

// One round's lanes of Carriles (the first ones): the lines off the margin, one
// lane each, and the doubtful lanes' mask.
template <bool Larga>
uint32_t UnaRonda(const Corrientes4& e, const Constantes& K, uint32_t Carriles,
                  int32_t (&Lineas)[PorRonda]) {
  const Lineas4 v[Corrientes] = {LineasDe<Larga>(e.P0, e.G0, K), LineasDe<Larga>(e.P1, e.G1, K),
                                 LineasDe<Larga>(e.P2, e.G2, K), LineasDe<Larga>(e.P3, e.G3, K)};
  for (int j = 0; j < Corrientes; ++j) wasm_v128_store(Lineas + j * Ancho, v[j].Lineas);
  for (int i = 0; i < PorRonda; ++i)
    if (!(Carriles >> i & 1)) Lineas[i] = 0;
  return Mascara(v[0].Dudosa, v[1].Dudosa, v[2].Dudosa, v[3].Dudosa) & Carriles;
}

template <bool Larga>
CuentaRapida CuentaDe(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a, int64_t& Dudosas) {
  CuentaRapida c;
  if (Tiradas <= 0) return c;
  const Valores V = ValoresDe(a);
  const int32_t rondas = Tiradas / PorRonda;
  Corrientes4 e = Arranca(Semilla);
  RondaDudosa lista[Anotables];
  for (int32_t r = 0; r < rondas;) {
    int notadas = 0;
    Tallas t;
    r = CuentaRondas<Larga>(e, t, r, std::min(rondas, r + RondasPorLlamada), V, lista, notadas);
    Suma<Larga>(t, c);
    for (int i = 0; i < notadas; ++i)
      Exactas(Semilla, lista[i].Ronda, lista[i].Dudosas, a, c, Dudosas);
  }
  if (!Larga) c.Lineas = c.Cortes;
  // The rest, fewer than a round: its first lanes.
  if (const int32_t resto = Tiradas - rondas * PorRonda) {
    int32_t lineas[PorRonda];
    const uint32_t dudosas =
        UnaRonda<Larga>(e, LeeConstantes(V), (uint32_t{1} << resto) - 1, lineas);
    for (int32_t l : lineas) {
      // A short needle's lanes hold minus one where they cross.
      const int64_t n = Larga ? l : -l;
      c.Cortes += n != 0;
      c.Lineas += n;
    }
    Exactas(Semilla, rondas, dudosas, a, c, Dudosas);
  }
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
  return c;
}

CuentaRapida Cuenta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a, int64_t& Dudosas) {
  if (!(a.Razon < RazonMaximaSimple)) return CuentaExacta(Semilla, Tiradas, a, Dudosas);
  return a.Larga ? CuentaDe<true>(Semilla, Tiradas, a, Dudosas)
                 : CuentaDe<false>(Semilla, Tiradas, a, Dudosas);
}

// Up to Ancho states from p, the lanes beyond n zero.
v128_t Carga(const uint32_t* p, size_t n) {
  alignas(16) uint32_t a[Ancho] = {};
  std::copy(p, p + std::min<size_t>(n, Ancho), a);
  return wasm_v128_load(a);
}

void Alcances(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& a) {
  const Valores V = ValoresDe(a);
  const Constantes K = LeeConstantes(V);
  for (size_t i = 0; i < n; i += Ancho) {
    alignas(16) float r[Ancho];
    wasm_v128_store(r, AlcancePar(Carga(K2 + i, n - i), K));
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j) Alcance[i + j] = r[j];
  }
}

void Lineas(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas_, size_t n,
            const AgujaRapida& a) {
  const Valores V = ValoresDe(a);
  const Constantes K = LeeConstantes(V);
  for (size_t i = 0; i < n; i += Ancho) {
    const v128_t k1 = Carga(K1 + i, n - i), k2 = Carga(K2 + i, n - i);
    const Lineas4 v = a.Larga ? LineasLarga(k1, k2, K) : LineasCorta(k1, k2, K);
    alignas(16) int32_t l[Ancho];
    wasm_v128_store(l, v.Lineas);
    const uint32_t dudosa = wasm_i32x4_bitmask(v.Dudosa);
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j)
      Lineas_[i + j] = (dudosa >> j & 1)
                           ? LineasExactasDe(K1[i + j], K2[i + j], a.Longitud, a.Separacion)
                           : (a.Larga ? l[j] : -l[j]);
  }
}

}  // namespace

// CotaAlcance: the largest |rho - h| of this reach over all 2^32 angle states is
// 2.29e-7 (bench/verdict_sweep under node; docs/aritmetica.md).
extern const CaminoLaboratorio LaboratorioSimd128Simple{
    "simd128_simple", 2.3e-7, 0x1p-24, false, 0x1p-11, Disponible, Alcances, Lineas, Cuenta};

#endif
