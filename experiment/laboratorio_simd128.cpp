// The laboratory's WebAssembly SIMD path: the portable path's own operations
// (laboratorio_escalar.h), two throws to a 128-bit register in double precision,
// the generator's states four to a register. WebAssembly rounds every double
// operation once to nearest, so every lane gives the portable path's bits, and
// that path's margin holds here unchanged; tests/experiment/laboratorio_rapido.cpp
// sets the two side by side. The single-precision path
// (laboratorio_simd128_simple.cpp) counts the pairs within its threshold; this one
// those beyond it.
#include "camino_laboratorio.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "laboratorio_escalar.h"
#include "veredicto_simd.h"

namespace {

using namespace veredicto_detalle;
using namespace laboratorio_detalle;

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

// AlcanceLaboratorio for two folded angles in the low lanes of t.
inline v128_t AlcanceDe(v128_t t, v128_t Razon) {
  const v128_t z = wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(t), wasm_f64x2_splat(0x1p-30));
  const v128_t z2 = wasm_f64x2_mul(z, z);
  v128_t p = wasm_f64x2_splat(C5);
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C4));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C3));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C2));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C1));
  p = wasm_f64x2_add(wasm_f64x2_mul(p, z2), wasm_f64x2_splat(C0));
  return wasm_f64x2_mul(wasm_f64x2_mul(z, p), Razon);
}

// The high two lanes of a 32-bit vector brought low.
inline v128_t Altos(v128_t v) {
  return wasm_i32x4_shuffle(v, v, 2, 3, 2, 3);
}

struct Aguja2 {
  v128_t Razon, Margen, UnoMenosMargen;
};

struct Lineas2 {
  v128_t Lineas;  // 64-bit lanes: the lines crossed, 0 where Dudosa
  v128_t Dudosa;  // all ones within the margin of a line: the exact throw decides
};

// LineasCortaDe for two throws: the position states and the folded angles in the
// low lanes.
inline Lineas2 LineasCorta(v128_t k1, v128_t t, const Aguja2& g) {
  const v128_t centrado = wasm_v128_xor(k1, wasm_i32x4_splat(INT32_MIN));
  const v128_t c =
      wasm_f64x2_mul(wasm_f64x2_convert_low_i32x4(centrado), wasm_f64x2_splat(0x1p-32));
  const v128_t a = wasm_f64x2_abs(wasm_f64x2_add(c, AlcanceDe(t, g.Razon)));
  const v128_t mitad = wasm_f64x2_splat(0.5);
  const v128_t lejos = wasm_f64x2_gt(wasm_f64x2_abs(wasm_f64x2_sub(a, mitad)), g.Margen);
  const v128_t corta = wasm_v128_and(lejos, wasm_f64x2_gt(a, mitad));
  return {wasm_u64x2_shr(corta, 63), wasm_v128_not(lejos)};  // 0 or 1
}

// LineasLargaDe for two throws.
inline Lineas2 LineasLarga(v128_t k1, v128_t t, const Aguja2& g) {
  const v128_t p = wasm_f64x2_mul(wasm_f64x2_convert_low_u32x4(k1), wasm_f64x2_splat(0x1p-32));
  const v128_t u = wasm_f64x2_add(p, AlcanceDe(t, g.Razon));
  const v128_t piso = wasm_f64x2_floor(u);
  const v128_t resto = wasm_f64x2_sub(u, piso);
  const v128_t lejos =
      wasm_v128_and(wasm_f64x2_gt(resto, g.Margen), wasm_f64x2_lt(resto, g.UnoMenosMargen));
  // |floor(u)| stays below 2^31 for every pair the path is taken for.
  const v128_t enteros = wasm_i32x4_trunc_sat_f64x2_zero(wasm_f64x2_abs(piso));
  const v128_t lineas = wasm_u64x2_extend_low_u32x4(enteros);
  return {wasm_v128_and(lejos, lineas), wasm_v128_not(lejos)};
}

template <bool Larga>
inline Lineas2 LineasDe(v128_t k1, v128_t t, const Aguja2& g) {
  if constexpr (Larga)
    return LineasLarga(k1, t, g);
  else
    return LineasCorta(k1, t, g);
}

Aguja2 Carriles(const AgujaRapida& a) {
  return {wasm_f64x2_splat(a.Razon), wasm_f64x2_splat(a.Margen), wasm_f64x2_splat(1.0 - a.Margen)};
}

// The throws of lanes Primero and Primero + 1 within the margin, by the exact throw.
void Exactas(v128_t k1, v128_t k2, v128_t Dudosa, int Primero, const AgujaRapida& a,
             CuentaRapida& c, int64_t& Dudosas) {
  alignas(16) uint32_t a1[Ancho], a2[Ancho];
  alignas(16) int64_t d[2];
  wasm_v128_store(a1, k1);
  wasm_v128_store(a2, k2);
  wasm_v128_store(d, Dudosa);
  for (int i = 0; i < 2; ++i)
    if (d[i]) {
      const int64_t l = LineasExactasDe(a1[Primero + i], a2[Primero + i], a.Longitud, a.Separacion);
      c.Cortes += l != 0;
      c.Lineas += l;
      ++Dudosas;
    }
}

void Alcances(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& a) {
  const v128_t razon = wasm_f64x2_splat(a.Razon);
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const v128_t k2 =
        wasm_i32x4_make(static_cast<int32_t>(K2[i]), static_cast<int32_t>(K2[i + 1]), 0, 0);
    wasm_v128_store(Alcance + i, AlcanceDe(Plegado(k2), razon));
  }
  for (; i < n; ++i) Alcance[i] = AlcanceLaboratorio(K2[i], a);
}

void Lineas(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas_, size_t n,
            const AgujaRapida& a) {
  const Aguja2 g = Carriles(a);
  for (size_t i = 0; i < n; ++i) {
    // One throw in the low lane, the other lane a copy.
    const v128_t k1 = wasm_i32x4_splat(static_cast<int32_t>(K1[i]));
    const v128_t t = Plegado(wasm_i32x4_splat(static_cast<int32_t>(K2[i])));
    const Lineas2 v = a.Larga ? LineasLarga(k1, t, g) : LineasCorta(k1, t, g);
    Lineas_[i] = wasm_i64x2_extract_lane(v.Dudosa, 0)
                     ? LineasExactasDe(K1[i], K2[i], a.Longitud, a.Separacion)
                     : wasm_i64x2_extract_lane(v.Lineas, 0);
  }
}

template <bool Larga>
CuentaRapida CuentaDe(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a, int64_t& Dudosas) {
  CuentaRapida c;
  if (Tiradas <= 0) return c;
  const Aguja2 g = Carriles(a);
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
  v128_t lineas = wasm_i64x2_splat(0), cortes = wasm_i64x2_splat(0);

  for (int32_t r = 0; r < rondas; ++r) {
    for (int j = 0; j < Corrientes; ++j) {
      const v128_t t = Plegado(k2[j]);
      const Lineas2 bajos = LineasDe<Larga>(k1[j], t, g);
      const Lineas2 altos = LineasDe<Larga>(Altos(k1[j]), Altos(t), g);
      lineas = wasm_i64x2_add(lineas, wasm_i64x2_add(bajos.Lineas, altos.Lineas));
      if constexpr (Larga) {
        const v128_t cero = wasm_i64x2_splat(0);
        // Less one for each lane that crosses.
        cortes = wasm_i64x2_add(cortes, wasm_i64x2_add(wasm_i64x2_ne(bajos.Lineas, cero),
                                                       wasm_i64x2_ne(altos.Lineas, cero)));
      }
      if (wasm_v128_any_true(wasm_v128_or(bajos.Dudosa, altos.Dudosa))) [[unlikely]] {
        Exactas(k1[j], k2[j], bajos.Dudosa, 0, a, c, Dudosas);
        Exactas(k1[j], k2[j], altos.Dudosa, 2, a, c, Dudosas);
      }
      k1[j] = wasm_i32x4_add(wasm_i32x4_mul(k1[j], A), C);
      k2[j] = wasm_i32x4_add(wasm_i32x4_mul(k2[j], A), C);
    }
  }
  const int64_t rapidas = wasm_i64x2_extract_lane(lineas, 0) + wasm_i64x2_extract_lane(lineas, 1);
  c.Lineas += rapidas;
  c.Cortes +=
      Larga ? -wasm_i64x2_extract_lane(cortes, 0) - wasm_i64x2_extract_lane(cortes, 1) : rapidas;

  // The rest, fewer than a round, one throw after another with the same operations.
  uint32_t s = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(rondas) * PorRonda);
  for (int32_t i = rondas * PorRonda; i < Tiradas; ++i) {
    const uint32_t k = SiguienteSemilla(s);
    s = SiguienteSemilla(k);
    LineasRapidas v = laboratorio_detalle::LineasDe<Larga>(k, s, a);
    if (v.Dudosa) {
      v.Lineas = LineasExactasDe(k, s, a.Longitud, a.Separacion);
      ++Dudosas;
    }
    c.Cortes += v.Lineas != 0;
    c.Lineas += v.Lineas;
  }
  Semilla = s;
  return c;
}

CuentaRapida Cuenta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a, int64_t& Dudosas) {
  return a.Larga ? CuentaDe<true>(Semilla, Tiradas, a, Dudosas)
                 : CuentaDe<false>(Semilla, Tiradas, a, Dudosas);
}

}  // namespace

// Its reach is the portable path's, bit for bit, and so is its bound.
extern const CaminoLaboratorio LaboratorioSimd128{
    "simd128", 7.1e-11, UnidadDoble, false, UmbralDoble, Disponible, Alcances, Lineas, Cuenta};

#endif
