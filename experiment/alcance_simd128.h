#pragma once
// The single-precision reach of the WebAssembly SIMD paths, four angle states to
// a register: the seed's verdict (veredicto_simd128.cpp) and the laboratory's
// count (laboratorio_simd128_simple.cpp) take it from here, so that both rest on
// the one bound that bench/verdict_sweep measures for it.
//
// The angle state is folded exactly as the scalar path folds it (the second and
// third quarter turns, bits 31 and 30 differing, reflected: t = 2^31 - k2),
// z = t/2^30 is rounded to single, then z * P(z^2). Baseline WebAssembly SIMD has
// no fused multiply-add, so each of the polynomial's four steps is a product and
// a sum, each rounded once to single; WebAssembly has no wider evaluation and no
// contraction, so the result is the same in every engine.
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

namespace alcance_simd128 {

// K holds, as vectors of four lanes: Minimo (2^31 in each lane), Escala30 (2^-30)
// and the coefficients C0 to C4 (veredicto_simd.h).
template <class K>
inline v128_t Alcance(v128_t k2, const K& c) {
  const v128_t refleja = wasm_i32x4_shr(wasm_v128_xor(k2, wasm_i32x4_shl(k2, 1)), 31);
  const v128_t t = wasm_v128_bitselect(wasm_i32x4_sub(c.Minimo, k2), k2, refleja);
  const v128_t z = wasm_f32x4_mul(wasm_f32x4_convert_i32x4(t), c.Escala30);
  const v128_t z2 = wasm_f32x4_mul(z, z);
  v128_t p = wasm_f32x4_add(wasm_f32x4_mul(c.C4, z2), c.C3);
  p = wasm_f32x4_add(wasm_f32x4_mul(p, z2), c.C2);
  p = wasm_f32x4_add(wasm_f32x4_mul(p, z2), c.C1);
  p = wasm_f32x4_add(wasm_f32x4_mul(p, z2), c.C0);
  return wasm_f32x4_mul(z, p);
}

}  // namespace alcance_simd128

#endif
