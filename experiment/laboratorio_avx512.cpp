// The laboratory's AVX-512 path: 16 throws at a time in single precision, in two
// streams so that the generator's multiplications overlap, as the seed's AVX-512
// path makes them. Its lanes make the AVX2 path's operations, so the two give the
// same reach and share its bound.
#include "camino_laboratorio.h"
#include "veredicto_simd.h"

#if LANZIL_VECTORES_X86
#include <immintrin.h>

#include <algorithm>

#define OBJETIVO __attribute__((target("avx512f")))

// GCC's AVX-512 headers pass a deliberately undefined vector as the merge source of
// unmasked operations, which its own analysis then reports once inlined here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

namespace {

using namespace veredicto_simd;

constexpr int Ancho = 16;
constexpr int Corrientes = 2;
// As in the AVX2 path: a lane adds at most 1 + L/D lines a round, L/D below 2^12.
constexpr int32_t RondasPorVaciado = 1 << 12;

bool Disponible() {
  return __builtin_cpu_supports("avx512f");
}

// The seed's single-precision reach, operation for operation.
OBJETIVO inline __m512 Rho(__m512i k2) {
  const __m512i mitad = _mm512_set1_epi32(INT32_MIN);
  // Bits 31 and 30 differ: the second and third quarter turns, t = 2^31 - k2.
  const __mmask16 refleja = _mm512_cmplt_epi32_mask(_mm512_xor_si512(k2, _mm512_slli_epi32(k2, 1)),
                                                    _mm512_setzero_si512());
  const __m512i t = _mm512_mask_sub_epi32(k2, refleja, mitad, k2);
  const __m512 z = _mm512_mul_ps(_mm512_cvtepi32_ps(t), _mm512_set1_ps(0x1p-30f));
  const __m512 z2 = _mm512_mul_ps(z, z);
  __m512 p = _mm512_fmadd_ps(_mm512_set1_ps(C4), z2, _mm512_set1_ps(C3));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C2));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C1));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C0));
  return _mm512_mul_ps(z, p);
}

struct Aguja16 {
  __m512 Razon, Margen, UnoMenosMargen;
};

OBJETIVO inline Aguja16 Carriles(const AgujaRapida& a) {
  return {_mm512_set1_ps(a.RazonSimple), _mm512_set1_ps(a.MargenSimple),
          _mm512_set1_ps(1.0f - a.MargenSimple)};
}

struct Lineas16 {
  __m512i Lineas;    // the lines crossed, 0 where Dudosa
  __mmask16 Corta;   // at least one line crossed, outside Dudosa
  __mmask16 Dudosa;  // within the margin of a line: the exact throw decides
};

// L <= D: the end against the lines shifted by one half; the lines are the verdict.
OBJETIVO inline Lineas16 LineasCorta(__m512i k1, __m512i k2, const Aguja16& g) {
  const __m512 c =
      _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_xor_si512(k1, _mm512_set1_epi32(INT32_MIN))),
                    _mm512_set1_ps(0x1p-32f));
  const __m512 mitad = _mm512_set1_ps(0.5f);
  const __m512 a = _mm512_abs_ps(_mm512_fmadd_ps(Rho(k2), g.Razon, c));
  const __m512 d = _mm512_abs_ps(_mm512_sub_ps(a, mitad));
  const __mmask16 dudosa = _mm512_cmp_ps_mask(d, g.Margen, _CMP_NGT_UQ);
  const auto corta = static_cast<__mmask16>(_mm512_cmp_ps_mask(a, mitad, _CMP_GT_OQ) & ~dudosa);
  return {_mm512_maskz_set1_epi32(corta, 1), corta, dudosa};
}

// L > D: u = k1/2^32 + R rho; the lines |floor(u)| wherever u - floor(u), exact,
// lies farther than the margin from 0 and from 1.
OBJETIVO inline Lineas16 LineasLarga(__m512i k1, __m512i k2, const Aguja16& g) {
  const __m512 p =
      _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_srli_epi32(k1, 1)), _mm512_set1_ps(0x1p-31f));
  const __m512 u = _mm512_fmadd_ps(Rho(k2), g.Razon, p);
  const __m512 piso = _mm512_floor_ps(u);
  const __m512 resto = _mm512_sub_ps(u, piso);
  const auto lejos =
      static_cast<__mmask16>(_mm512_cmp_ps_mask(resto, g.Margen, _CMP_GT_OQ) &
                             _mm512_cmp_ps_mask(resto, g.UnoMenosMargen, _CMP_LT_OQ));
  const __m512i lineas = _mm512_maskz_cvttps_epi32(lejos, _mm512_abs_ps(piso));
  const auto corta =
      static_cast<__mmask16>(lejos & _mm512_cmp_ps_mask(piso, _mm512_setzero_ps(), _CMP_NEQ_OQ));
  return {lineas, corta, static_cast<__mmask16>(~lejos)};
}

template <bool Larga>
OBJETIVO inline Lineas16 LineasDe(__m512i k1, __m512i k2, const Aguja16& g) {
  if constexpr (Larga)
    return LineasLarga(k1, k2, g);
  else
    return LineasCorta(k1, k2, g);
}

// The lanes of Dudosa by the exact throw, added to c.
OBJETIVO void Exactas(__m512i k1, __m512i k2, unsigned Dudosa, const AgujaRapida& a,
                      CuentaRapida& c, int64_t& Dudosas) {
  alignas(64) uint32_t a1[Ancho], a2[Ancho];
  _mm512_store_si512(a1, k1);
  _mm512_store_si512(a2, k2);
  for (int i = 0; i < Ancho; ++i)
    if (Dudosa >> i & 1) {
      const int64_t l = LineasExactasDe(a1[i], a2[i], a.Longitud, a.Separacion);
      c.Cortes += l != 0;
      c.Lineas += l;
      ++Dudosas;
    }
}

OBJETIVO void Alcances(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& a) {
  for (size_t i = 0; i < n; i += Ancho) {
    const size_t m = std::min<size_t>(Ancho, n - i);
    const auto carga = static_cast<__mmask16>((1u << m) - 1);
    alignas(64) float r[Ancho];
    _mm512_store_ps(r, Rho(_mm512_maskz_loadu_epi32(carga, K2 + i)));
    // Fused with the sum: the product of two singles, exact in double.
    for (size_t j = 0; j < m; ++j) Alcance[i + j] = double{r[j]} * double{a.RazonSimple};
  }
}

OBJETIVO void Lineas(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas_, size_t n,
                     const AgujaRapida& a) {
  const Aguja16 g = Carriles(a);
  for (size_t i = 0; i < n; i += Ancho) {
    const size_t m = std::min<size_t>(Ancho, n - i);
    const auto carga = static_cast<__mmask16>((1u << m) - 1);
    const __m512i k1 = _mm512_maskz_loadu_epi32(carga, K1 + i);
    const __m512i k2 = _mm512_maskz_loadu_epi32(carga, K2 + i);
    const Lineas16 v = a.Larga ? LineasLarga(k1, k2, g) : LineasCorta(k1, k2, g);
    alignas(64) int32_t l[Ancho];
    _mm512_store_si512(l, v.Lineas);
    for (size_t j = 0; j < m; ++j)
      Lineas_[i + j] = (v.Dudosa >> j & 1)
                           ? LineasExactasDe(K1[i + j], K2[i + j], a.Longitud, a.Separacion)
                           : l[j];
  }
}

// The streams' first states from Semilla: lane i of stream j holds throw
// j*Ancho + i of each round.
OBJETIVO inline void Arranca(uint32_t Semilla, __m512i (&k1)[Corrientes],
                             __m512i (&k2)[Corrientes]) {
  alignas(64) uint32_t e1[Corrientes * Ancho], e2[Corrientes * Ancho];
  EstadosSeguidos(Semilla, e1, e2, Corrientes * Ancho);
  for (int j = 0; j < Corrientes; ++j) {
    k1[j] = _mm512_load_si512(e1 + j * Ancho);
    k2[j] = _mm512_load_si512(e2 + j * Ancho);
  }
}

// The lanes' 32-bit tallies into c.
OBJETIVO inline void Vacia(__m512i& Cortes, __m512i& Lineas_, CuentaRapida& c) {
  c.Cortes += _mm512_reduce_add_epi32(Cortes);
  c.Lineas += _mm512_reduce_add_epi32(Lineas_);
  Cortes = Lineas_ = _mm512_setzero_si512();
}

template <bool Larga>
OBJETIVO CuentaRapida CuentaDe(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a,
                               int64_t& Dudosas) {
  CuentaRapida c;
  if (Tiradas <= 0) return c;
  const Aguja16 g = Carriles(a);
  __m512i k1[Corrientes], k2[Corrientes];
  Arranca(Semilla, k1, k2);
  using S = Salto<2 * Corrientes * Ancho>;
  const __m512i A = _mm512_set1_epi32(static_cast<int32_t>(S::A));
  const __m512i C = _mm512_set1_epi32(static_cast<int32_t>(S::C));
  const __m512i uno = _mm512_set1_epi32(1);
  __m512i cortes = _mm512_setzero_si512(), lineas = _mm512_setzero_si512();

  const int32_t rondas = Tiradas / (Corrientes * Ancho);
  for (int32_t r = 0; r < rondas;) {
    const int32_t hasta = std::min(rondas, r + RondasPorVaciado);
    for (; r < hasta; ++r) {
#pragma GCC unroll 2
      for (int j = 0; j < Corrientes; ++j) {
        const Lineas16 v = LineasDe<Larga>(k1[j], k2[j], g);
        cortes = _mm512_mask_add_epi32(cortes, v.Corta, cortes, uno);
        if constexpr (Larga) lineas = _mm512_add_epi32(lineas, v.Lineas);
        if (v.Dudosa) [[unlikely]]
          Exactas(k1[j], k2[j], v.Dudosa, a, c, Dudosas);
        k1[j] = _mm512_add_epi32(_mm512_mullo_epi32(k1[j], A), C);
        k2[j] = _mm512_add_epi32(_mm512_mullo_epi32(k2[j], A), C);
      }
    }
    Vacia(cortes, lineas, c);
  }
  // The rest, fewer than a round: the streams in order, the last one in part.
  int32_t resto = Tiradas - rondas * Corrientes * Ancho;
  for (int j = 0; resto > 0; ++j) {
    const int m = std::min(resto, Ancho);
    const auto carriles = static_cast<__mmask16>((1u << m) - 1);
    const Lineas16 v = LineasDe<Larga>(k1[j], k2[j], g);
    cortes = _mm512_mask_add_epi32(cortes, v.Corta & carriles, cortes, uno);
    lineas = _mm512_mask_add_epi32(lineas, carriles, lineas, v.Lineas);
    if (v.Dudosa & carriles) Exactas(k1[j], k2[j], v.Dudosa & carriles, a, c, Dudosas);
    resto -= m;
  }
  Vacia(cortes, lineas, c);
  // A short needle's lines are its crossings; the exact ones are counted in both.
  if constexpr (!Larga) c.Lineas = c.Cortes;
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
  return c;
}

CuentaRapida Cuenta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a, int64_t& Dudosas) {
  if (!(a.Razon < RazonMaximaSimple)) return CuentaExacta(Semilla, Tiradas, a, Dudosas);
  return a.Larga ? CuentaDe<true>(Semilla, Tiradas, a, Dudosas)
                 : CuentaDe<false>(Semilla, Tiradas, a, Dudosas);
}

}  // namespace

extern const CaminoLaboratorio LaboratorioAvx512{"avx512",   2.0e-7,   0x1p-24, true,  0x1p-11,
                                                 Disponible, Alcances, Lineas,  Cuenta};

#endif
