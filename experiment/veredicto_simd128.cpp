// The WebAssembly SIMD path: the portable path's own operations, two throws to
// a 128-bit register in double precision, the generator's states four to a
// register. Baseline WebAssembly SIMD has no fused multiply-add, and the single-
// precision argument of the x86 paths rests on one, so this path keeps double:
// every lane makes exactly the operations of AlcanceEscalar and
// VeredictoEscalarDe, in the same order, each rounded once to double (WebAssembly
// rounds every double operation to nearest, with no wider evaluation). Its reach
// and its verdicts are those of the portable path bit for bit, so that path's
// margin and its argument (veredicto_escalar.h) hold here unchanged;
// tests/experiment/veredicto.cpp sets the two reaches side by side.
#include "veredicto.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "veredicto_escalar.h"
#include "veredicto_simd.h"

namespace {

using namespace veredicto_detalle;

constexpr int Ancho = 4;       // throws in a round of one stream
constexpr int Corrientes = 4;  // streams, so that independent work overlaps

bool Disponible() {
  return true;  // a module built with SIMD runs only where the engine has it
}

// The folded angle t of AnguloPlegado, for four angle states.
inline v128_t Plegado(v128_t k2) {
  const v128_t refleja = wasm_i32x4_shr(wasm_v128_xor(k2, wasm_i32x4_shl(k2, 1)), 31);
  return wasm_v128_bitselect(wasm_i32x4_sub(wasm_i32x4_splat(INT32_MIN), k2), k2, refleja);
}

// AlcanceEscalar for two folded angles in the low lanes of t.
inline v128_t AlcanceDe(v128_t t) {
  const v128_t z = wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(t), wasm_f64x2_splat(0x1p-30));
  const v128_t z2 = wasm_f64x2_mul(z, z);
  v128_t p = wasm_f64x2_splat(C5);
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C4));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C3));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C2));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C1));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C0));
  return wasm_f64x2_mul(z, p);
}

// The high two lanes of a 32-bit vector brought low.
inline v128_t Altos(v128_t v) {
  return wasm_i32x4_shuffle(v, v, 2, 3, 2, 3);
}

struct Veredictos2 {
  v128_t Corta;   // all ones where the end lies beyond the margin past a line
  v128_t Dudosa;  // all ones within the margin: the full throw decides
};

// VeredictoEscalarDe for two throws: the position states centred (k1 ^ 2^31) and
// the folded angles, both in the low lanes.
inline Veredictos2 VeredictoDe(v128_t centrado, v128_t t) {
  const v128_t y =
      wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(centrado), wasm_f64x2_splat(0x1p-32));
  const v128_t a = wasm_f64x2_abs(wasm_f64x2_add(y, AlcanceDe(t)));
  const v128_t mitad = wasm_f64x2_splat(0.5);
  const v128_t lejos =
      wasm_f64x2_gt(wasm_f64x2_abs(wasm_f64x2_sub(a, mitad)), wasm_f64x2_splat(MargenEscalar));
  return {wasm_v128_and(lejos, wasm_f64x2_gt(a, mitad)), wasm_v128_not(lejos)};
}

// The crossings of the throws of lanes Primero and Primero + 1 that lie within
// the margin, by the full throw.
int32_t Completas(v128_t k1, v128_t k2, v128_t Dudosa, int Primero, int64_t& Dudosas) {
  alignas(16) uint32_t a1[Ancho], a2[Ancho];
  alignas(16) int64_t d[2];
  wasm_v128_store(a1, k1);
  wasm_v128_store(a2, k2);
  wasm_v128_store(d, Dudosa);
  int32_t cortes = 0;
  for (int i = 0; i < 2; ++i)
    if (d[i]) {
      cortes += CortaSVExactaDe(a1[Primero + i], a2[Primero + i]);
      ++Dudosas;
    }
  return cortes;
}

void Alcances(const uint32_t* K2, double* Alcance, size_t n) {
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const v128_t k2 =
        wasm_i32x4_make(static_cast<int32_t>(K2[i]), static_cast<int32_t>(K2[i + 1]), 0, 0);
    wasm_v128_store(Alcance + i, AlcanceDe(Plegado(k2)));
  }
  for (; i < n; ++i) Alcance[i] = AlcanceEscalar(K2[i]);
}

void Veredictos(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // One throw in the low lane, the other lane a copy.
    const v128_t k1 = wasm_i32x4_splat(static_cast<int32_t>(K1[i] ^ 0x80000000u));
    const v128_t k2 = wasm_i32x4_splat(static_cast<int32_t>(K2[i]));
    const Veredictos2 v = VeredictoDe(k1, Plegado(k2));
    Corta[i] = wasm_i64x2_extract_lane(v.Dudosa, 0) ? CortaSVExactaDe(K1[i], K2[i])
                                                    : wasm_i64x2_extract_lane(v.Corta, 0) != 0;
  }
}

int32_t Cuenta(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas) {
  if (Tiradas <= 0) return 0;
  constexpr int PorRonda = Corrientes * Ancho;
  const int32_t rondas = Tiradas / PorRonda;
  // Lane i of stream j holds throw j*Ancho + i of each round.
  alignas(16) uint32_t e1[PorRonda], e2[PorRonda];
  veredicto_simd::EstadosSeguidos(Semilla, e1, e2, PorRonda);
  v128_t k1[Corrientes], k2[Corrientes];
  for (int j = 0; j < Corrientes; ++j) {
    k1[j] = wasm_v128_load(e1 + j * Ancho);
    k2[j] = wasm_v128_load(e2 + j * Ancho);
  }
  using S = veredicto_simd::Salto<2 * PorRonda>;
  const v128_t A = wasm_i32x4_splat(static_cast<int32_t>(S::A));
  const v128_t C = wasm_i32x4_splat(static_cast<int32_t>(S::C));
  const v128_t centro = wasm_i32x4_splat(INT32_MIN);
  v128_t cuenta = wasm_i64x2_splat(0);  // less one for each crossing
  int32_t completas = 0;

  for (int32_t r = 0; r < rondas; ++r) {
    for (int j = 0; j < Corrientes; ++j) {
      const v128_t c1 = wasm_v128_xor(k1[j], centro);
      const v128_t t = Plegado(k2[j]);
      const Veredictos2 bajos = VeredictoDe(c1, t);
      const Veredictos2 altos = VeredictoDe(Altos(c1), Altos(t));
      cuenta = wasm_i64x2_add(cuenta, wasm_i64x2_add(bajos.Corta, altos.Corta));
      if (wasm_v128_any_true(wasm_v128_or(bajos.Dudosa, altos.Dudosa))) [[unlikely]] {
        completas += Completas(k1[j], k2[j], bajos.Dudosa, 0, Dudosas);
        completas += Completas(k1[j], k2[j], altos.Dudosa, 2, Dudosas);
      }
      k1[j] = wasm_i32x4_add(wasm_i32x4_mul(k1[j], A), C);
      k2[j] = wasm_i32x4_add(wasm_i32x4_mul(k2[j], A), C);
    }
  }
  int64_t cortes =
      completas - wasm_i64x2_extract_lane(cuenta, 0) - wasm_i64x2_extract_lane(cuenta, 1);

  // The rest, fewer than a round, one throw after another with the same operations.
  uint32_t s = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(rondas) * PorRonda);
  for (int32_t i = rondas * PorRonda; i < Tiradas; ++i) {
    const uint32_t a = SiguienteSemilla(s);
    s = SiguienteSemilla(a);
    const VeredictoRapido v = VeredictoEscalarDe(a, s);
    if (v.Dudoso) {
      cortes += CortaSVExactaDe(a, s);
      ++Dudosas;
    } else {
      cortes += v.Corta;
    }
  }
  Semilla = s;
  return static_cast<int32_t>(cortes);
}

}  // namespace

// Its bits are the portable path's, whose verdicts it shares bit for bit.
extern const CaminoVeredicto CaminoSimd128{"simd128",  MargenEscalar,  RedondeoEscalar,
                                           Disponible, Alcances,       Veredictos,
                                           Cuenta,     MarcasEscalares};

#endif
