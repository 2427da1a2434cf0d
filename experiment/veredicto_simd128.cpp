// The WebAssembly SIMD path: the x86 paths' single-precision formulation, four
// throws to a 128-bit register, in four streams whose states stay in locals.
//
// The margin is theirs (2^-20, veredicto_simd.h), and so is its argument but for
// the polynomial: baseline WebAssembly SIMD has no fused multiply-add, so each of
// its four steps is a product and a sum, each rounded once to single, eight
// roundings where the x86 paths have four. WebAssembly rounds every single
// operation to nearest, with no wider evaluation and no contraction (there is no
// fused instruction to contract into; the build also says -ffp-contract=off), so
// this reach is the same in every engine, and Alcances gives exactly it:
// bench/verdict_sweep measures its difference from the held dy over all 2^32
// angle states (docs/aritmetica.md has the figure), and that plus the rounding of
// the position and of the sum must stay below the margin. Relaxed SIMD's fused
// multiply-add is not used: an engine may fuse or not, and the build's
// Emscripten does not have it.
//
// The hot loop makes no call: a round with a throw inside the margin is noted
// (its number and lanes), and the full throws are made once the loop is out.
#include "camino_veredicto.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <algorithm>
#include <bit>

#include "alcance_simd128.h"
#include "tirada.h"
#include "veredicto_simd.h"

namespace {

using namespace veredicto_simd;

constexpr int Ancho = 4;                      // throws in a register
constexpr int Corrientes = 4;                 // streams, so that independent work overlaps
constexpr int PorRonda = Corrientes * Ancho;  // throws in a round
using S = Salto<2 * PorRonda>;

bool Disponible() {
  return true;  // a module built with SIMD runs only where the engine has it
}

// The constants in locals, read once per call: as immediates the compiler would
// build each one again inside the loop.
struct Constantes {
  v128_t Minimo, Escala30, Escala32, Mitad, Margen, C0, C1, C2, C3, C4, A, C;
};

Constantes LeeConstantes() {
  // Read through a volatile pointer, so that they are values and not immediates.
  static const float Valores[] = {0x1p-30f, 0x1p-32f, 0.5f, Margen, C0, C1, C2, C3, C4};
  static const uint32_t Enteros[] = {0x80000000u, S::A, S::C};
  const float* volatile f = Valores;
  const uint32_t* volatile e = Enteros;
  const float* v = f;
  const uint32_t* n = e;
  return {wasm_i32x4_splat(static_cast<int32_t>(n[0])),
          wasm_f32x4_splat(v[0]),
          wasm_f32x4_splat(v[1]),
          wasm_f32x4_splat(v[2]),
          wasm_f32x4_splat(v[3]),
          wasm_f32x4_splat(v[4]),
          wasm_f32x4_splat(v[5]),
          wasm_f32x4_splat(v[6]),
          wasm_f32x4_splat(v[7]),
          wasm_f32x4_splat(v[8]),
          wasm_i32x4_splat(static_cast<int32_t>(n[1])),
          wasm_i32x4_splat(static_cast<int32_t>(n[2]))};
}

// The reach for four angle states (alcance_simd128.h).
inline v128_t Alcance(v128_t k2, const Constantes& K) {
  return alcance_simd128::Alcance(k2, K);
}

struct Veredictos4 {
  v128_t Corta;   // all ones where the end lies past a line (read only off the margin)
  v128_t Dudosa;  // all ones within the margin: the full throw decides
};

// The end compared with the lines shifted by one half, as in the x86 paths.
inline Veredictos4 Veredicto(v128_t k1, v128_t k2, const Constantes& K) {
  const v128_t y =
      wasm_f32x4_mul(wasm_f32x4_convert_i32x4(wasm_v128_xor(k1, K.Minimo)), K.Escala32);
  const v128_t a = wasm_f32x4_abs(wasm_f32x4_add(y, Alcance(k2, K)));
  const v128_t d = wasm_f32x4_abs(wasm_f32x4_sub(a, K.Mitad));
  return {wasm_f32x4_gt(a, K.Mitad), wasm_f32x4_le(d, K.Margen)};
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

// A round with throws inside the margin: its number, those throws' lanes, and the
// lanes among them that the loop took as crossing.
struct RondaDudosa {
  int32_t Ronda;
  uint16_t Dudosas, Cortan;
};
constexpr int Anotables = 64;  // rounds noted before the loop stops to make them
// Rounds a loop makes at most before it returns: an engine that starts a module
// with quickly compiled code and replaces a hot function in the background runs
// the new code from its next call on, so a long count must call it again soon.
constexpr int32_t RondasPorLlamada = 1 << 12;

// The rounds Desde to Hasta - 1 of a count from E: less one in Cuenta for each lane
// that crosses (doubtful lanes included, as the loop read them), and the rounds
// with doubtful lanes noted in Lista. Stops after the round that fills Lista;
// gives the next round. No call inside, so that the states stay in registers.
__attribute__((noinline)) int32_t CuentaRondas(Corrientes4& E, v128_t& Cuenta, int32_t Desde,
                                               int32_t Hasta, RondaDudosa* Lista, int& Notadas) {
  const Constantes K = LeeConstantes();
  Corrientes4 e = E;
  v128_t cuenta = Cuenta;
  int notadas = 0;
  int32_t r = Desde;
  while (r < Hasta) {
    const Veredictos4 v0 = Veredicto(e.P0, e.G0, K);
    const Veredictos4 v1 = Veredicto(e.P1, e.G1, K);
    const Veredictos4 v2 = Veredicto(e.P2, e.G2, K);
    const Veredictos4 v3 = Veredicto(e.P3, e.G3, K);
    cuenta = wasm_i32x4_add(cuenta, wasm_i32x4_add(wasm_i32x4_add(v0.Corta, v1.Corta),
                                                   wasm_i32x4_add(v2.Corta, v3.Corta)));
    const v128_t dudosa =
        wasm_v128_or(wasm_v128_or(v0.Dudosa, v1.Dudosa), wasm_v128_or(v2.Dudosa, v3.Dudosa));
    AvanzaTodas(e, K);
    if (wasm_v128_any_true(dudosa)) [[unlikely]] {
      const uint32_t d = Mascara(v0.Dudosa, v1.Dudosa, v2.Dudosa, v3.Dudosa);
      const uint32_t c = Mascara(v0.Corta, v1.Corta, v2.Corta, v3.Corta);
      Lista[notadas++] = {r, static_cast<uint16_t>(d), static_cast<uint16_t>(c & d)};
      if (notadas == Anotables) {
        ++r;
        break;
      }
    }
    ++r;
  }
  E = e;
  Cuenta = cuenta;
  Notadas = notadas;
  return r;
}

// The full throw of lane l of round r of a count that starts at Semilla.
bool CompletaEnRonda(uint32_t Semilla, int64_t Ronda, int Carril) {
  const uint32_t antes =
      SaltaSemilla(Semilla, 2 * (static_cast<uint64_t>(Ronda) * PorRonda + Carril));
  const uint32_t k1 = SiguienteSemilla(antes);
  return CortaSVExactaDe(k1, SiguienteSemilla(k1));
}

// The lanes of a round (Carriles of them, the first ones) as two masks, for the
// last round of a count, cut short.
struct Ronda16 {
  uint32_t Cortan, Dudosas;
};

Ronda16 UnaRonda(const Corrientes4& e, const Constantes& K, uint32_t Carriles) {
  const Veredictos4 v0 = Veredicto(e.P0, e.G0, K);
  const Veredictos4 v1 = Veredicto(e.P1, e.G1, K);
  const Veredictos4 v2 = Veredicto(e.P2, e.G2, K);
  const Veredictos4 v3 = Veredicto(e.P3, e.G3, K);
  const uint32_t d = Mascara(v0.Dudosa, v1.Dudosa, v2.Dudosa, v3.Dudosa) & Carriles;
  const uint32_t c = Mascara(v0.Corta, v1.Corta, v2.Corta, v3.Corta) & Carriles;
  return {c & ~d, d};
}

// The crossings among a round's doubtful lanes, by the full throw.
int32_t CortanCompletas(uint32_t Semilla, int64_t Ronda, uint32_t Dudosas, int64_t& Cuantas) {
  int32_t cortes = 0;
  for (uint32_t d = Dudosas; d; d &= d - 1) {
    cortes += CompletaEnRonda(Semilla, Ronda, std::countr_zero(d));
    ++Cuantas;
  }
  return cortes;
}

int32_t Cuenta(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas) {
  if (Tiradas <= 0) return 0;
  const int32_t rondas = Tiradas / PorRonda;
  Corrientes4 e = Arranca(Semilla);
  v128_t cuenta = wasm_i32x4_splat(0);  // less one for each crossing
  int64_t cortes = 0;
  RondaDudosa lista[Anotables];
  for (int32_t r = 0; r < rondas;) {
    int notadas = 0;
    r = CuentaRondas(e, cuenta, r, std::min(rondas, r + RondasPorLlamada), lista, notadas);
    // The loop took each doubtful lane's approximate verdict: the full one in its place.
    for (int i = 0; i < notadas; ++i)
      cortes += CortanCompletas(Semilla, lista[i].Ronda, lista[i].Dudosas, Dudosas) -
                std::popcount(uint32_t{lista[i].Cortan});
  }
  cortes -= static_cast<int64_t>(wasm_i32x4_extract_lane(cuenta, 0)) +
            wasm_i32x4_extract_lane(cuenta, 1) + wasm_i32x4_extract_lane(cuenta, 2) +
            wasm_i32x4_extract_lane(cuenta, 3);
  // The rest, fewer than a round: its first lanes.
  if (const int32_t resto = Tiradas - rondas * PorRonda) {
    const Ronda16 u = UnaRonda(e, LeeConstantes(), (uint32_t{1} << resto) - 1);
    cortes += std::popcount(u.Cortan) + CortanCompletas(Semilla, rondas, u.Dudosas, Dudosas);
  }
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
  return static_cast<int32_t>(cortes);
}

// As CuentaRondas, the verdicts one bit each: two rounds to a word, Palabras words
// from word Desde; doubtful lanes' bits as the loop read them, their rounds noted.
__attribute__((noinline)) int32_t MarcaPalabras(Corrientes4& E, uint32_t* Bits, int32_t Desde,
                                                int32_t Hasta, RondaDudosa* Lista, int& Notadas) {
  const Constantes K = LeeConstantes();
  Corrientes4 e = E;
  int notadas = 0;
  int32_t w = Desde;
  while (w < Hasta) {
    uint32_t palabra = 0;
    for (int mitad = 0; mitad < 2; ++mitad) {
      const Veredictos4 v0 = Veredicto(e.P0, e.G0, K);
      const Veredictos4 v1 = Veredicto(e.P1, e.G1, K);
      const Veredictos4 v2 = Veredicto(e.P2, e.G2, K);
      const Veredictos4 v3 = Veredicto(e.P3, e.G3, K);
      const uint32_t c = Mascara(v0.Corta, v1.Corta, v2.Corta, v3.Corta);
      palabra |= c << (16 * mitad);
      const v128_t dudosa =
          wasm_v128_or(wasm_v128_or(v0.Dudosa, v1.Dudosa), wasm_v128_or(v2.Dudosa, v3.Dudosa));
      AvanzaTodas(e, K);
      if (wasm_v128_any_true(dudosa)) [[unlikely]] {
        const uint32_t d = Mascara(v0.Dudosa, v1.Dudosa, v2.Dudosa, v3.Dudosa);
        Lista[notadas++] = {2 * w + mitad, static_cast<uint16_t>(d), static_cast<uint16_t>(c & d)};
      }
    }
    Bits[w++] = palabra;
    // Two rounds may each note one: stop with room for both.
    if (notadas >= Anotables - 1) break;
  }
  E = e;
  Notadas = notadas;
  return w;
}

void Marcas(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits, int64_t& Dudosas) {
  if (Tiradas <= 0) return;
  static_assert(2 * PorRonda == 32);
  const int32_t palabras = Tiradas / 32;
  Corrientes4 e = Arranca(Semilla);
  RondaDudosa lista[Anotables];
  auto corrige = [&](const RondaDudosa& n) {
    for (uint32_t d = n.Dudosas; d; d &= d - 1) {
      const int carril = std::countr_zero(d);
      const int64_t i = int64_t{n.Ronda} * PorRonda + carril;
      const uint32_t bit = uint32_t{1} << (i % 32);
      if (CompletaEnRonda(Semilla, n.Ronda, carril))
        Bits[i / 32] |= bit;
      else
        Bits[i / 32] &= ~bit;
      ++Dudosas;
    }
  };
  for (int32_t w = 0; w < palabras;) {
    int notadas = 0;
    w = MarcaPalabras(e, Bits, w, std::min(palabras, w + RondasPorLlamada / 2), lista, notadas);
    for (int i = 0; i < notadas; ++i) corrige(lista[i]);
  }
  // The last word, cut short: one or two rounds, their lanes beyond Tiradas clear.
  if (const int32_t resto = Tiradas % 32) {
    const Constantes K = LeeConstantes();
    uint32_t palabra = 0;
    int notadas = 0;
    for (int mitad = 0; mitad * 16 < resto; ++mitad) {
      const Ronda16 u = UnaRonda(e, K, (uint32_t{1} << std::min(16, resto - 16 * mitad)) - 1);
      palabra |= u.Cortan << (16 * mitad);
      if (u.Dudosas) lista[notadas++] = {2 * palabras + mitad, static_cast<uint16_t>(u.Dudosas), 0};
      AvanzaTodas(e, K);
    }
    Bits[palabras] = palabra;
    for (int i = 0; i < notadas; ++i) corrige(lista[i]);
  }
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
}

void Alcances(const uint32_t* K2, double* Alcance_, size_t n) {
  const Constantes K = LeeConstantes();
  for (size_t i = 0; i < n; i += Ancho) {
    alignas(16) uint32_t a[Ancho] = {};
    std::copy(K2 + i, K2 + i + std::min<size_t>(Ancho, n - i), a);
    alignas(16) float r[Ancho];
    wasm_v128_store(r, Alcance(wasm_v128_load(a), K));
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j) Alcance_[i + j] = r[j];
  }
}

void Veredictos(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n) {
  const Constantes K = LeeConstantes();
  for (size_t i = 0; i < n; i += Ancho) {
    alignas(16) uint32_t a1[Ancho] = {}, a2[Ancho] = {};
    const size_t m = std::min<size_t>(Ancho, n - i);
    std::copy(K1 + i, K1 + i + m, a1);
    std::copy(K2 + i, K2 + i + m, a2);
    const Veredictos4 v = Veredicto(wasm_v128_load(a1), wasm_v128_load(a2), K);
    const uint32_t corta = wasm_i32x4_bitmask(v.Corta), dudosa = wasm_i32x4_bitmask(v.Dudosa);
    for (size_t j = 0; j < m; ++j)
      Corta[i + j] = (dudosa >> j & 1) ? CortaSVExactaDe(K1[i + j], K2[i + j]) : (corta >> j & 1);
  }
}

}  // namespace

extern const CaminoVeredicto CaminoSimd128{"simd128", Margen,     Redondeo, Disponible,
                                           Alcances,  Veredictos, Cuenta,   Marcas};

#endif
