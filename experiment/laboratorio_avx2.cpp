// The laboratory's AVX2 path: 8 throws at a time in single precision, in four
// streams so that the generator's multiplications overlap, as the seed's AVX2
// path makes them; the product by L/D and the sum with the position in one fused
// multiply-add (laboratorio_rapido.h).
#include "camino_laboratorio.h"
#include "veredicto_simd.h"

#if LANZIL_VECTORES_X86
#include <immintrin.h>

#include <algorithm>

#define OBJETIVO __attribute__((target("avx2,fma")))

namespace {

using namespace veredicto_simd;

constexpr int Ancho = 8;
constexpr int Corrientes = 2;
// Rounds between two flushes of the lanes' 32-bit tallies: a lane adds at most
// 1 + L/D lines a round, and the path counts only while L/D stays below 2^12.
constexpr int32_t RondasPorVaciado = 1 << 12;

bool Disponible() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// The seed's single-precision reach, operation for operation.
OBJETIVO inline __m256 Rho(__m256i k2) {
  const __m256i mitad = _mm256_set1_epi32(INT32_MIN);
  // Bits 31 and 30 differ: the second and third quarter turns, t = 2^31 - k2.
  const __m256i refleja = _mm256_srai_epi32(_mm256_xor_si256(k2, _mm256_slli_epi32(k2, 1)), 31);
  const __m256i t = _mm256_blendv_epi8(k2, _mm256_sub_epi32(mitad, k2), refleja);
  const __m256 z = _mm256_mul_ps(_mm256_cvtepi32_ps(t), _mm256_set1_ps(0x1p-30f));
  const __m256 z2 = _mm256_mul_ps(z, z);
  __m256 p = _mm256_fmadd_ps(_mm256_set1_ps(C4), z2, _mm256_set1_ps(C3));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C2));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C1));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C0));
  return _mm256_mul_ps(z, p);
}

// The pair as the lanes read it.
struct Aguja8 {
  __m256 Razon, Margen, UnoMenosMargen;
};

OBJETIVO inline Aguja8 Carriles(const AgujaRapida& a) {
  return {_mm256_set1_ps(a.RazonSimple), _mm256_set1_ps(a.MargenSimple),
          _mm256_set1_ps(1.0f - a.MargenSimple)};
}

struct Lineas8 {
  __m256i Lineas;  // the lines crossed, where not Dudosa
  __m256 Corta;    // all ones where at least one line is crossed, where not Dudosa
  __m256 Dudosa;   // all ones within the margin of a line: the exact throw decides
};

// L <= D: the end against the lines shifted by one half; the lines are the verdict,
// 0 in the lanes of Dudosa.
OBJETIVO inline Lineas8 LineasCorta(__m256i k1, __m256i k2, const Aguja8& g) {
  const __m256 c =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_xor_si256(k1, _mm256_set1_epi32(INT32_MIN))),
                    _mm256_set1_ps(0x1p-32f));
  const __m256 signo = _mm256_set1_ps(-0.0f);
  const __m256 mitad = _mm256_set1_ps(0.5f);
  const __m256 a = _mm256_andnot_ps(signo, _mm256_fmadd_ps(Rho(k2), g.Razon, c));
  const __m256 d = _mm256_andnot_ps(signo, _mm256_sub_ps(a, mitad));
  const __m256 dudosa = _mm256_cmp_ps(d, g.Margen, _CMP_NGT_UQ);
  const __m256 corta = _mm256_andnot_ps(dudosa, _mm256_cmp_ps(a, mitad, _CMP_GT_OQ));
  return {_mm256_srli_epi32(_mm256_castps_si256(corta), 31), corta, dudosa};
}

// L > D: u = k1/2^32 + R rho; the lines |floor(u)| wherever u - floor(u), exact,
// lies farther than the margin from 0 and from 1. Here Lineas and Corta are left
// as they are in the lanes of Dudosa, whose throws Exactas takes out again.
OBJETIVO inline Lineas8 LineasLarga(__m256i k1, __m256i k2, const Aguja8& g) {
  const __m256 p =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(k1, 1)), _mm256_set1_ps(0x1p-31f));
  const __m256 u = _mm256_fmadd_ps(Rho(k2), g.Razon, p);
  const __m256 piso = _mm256_floor_ps(u);
  const __m256 resto = _mm256_sub_ps(u, piso);
  const __m256 dudosa = _mm256_or_ps(_mm256_cmp_ps(resto, g.Margen, _CMP_NGT_UQ),
                                     _mm256_cmp_ps(resto, g.UnoMenosMargen, _CMP_NLT_UQ));
  const __m256i lineas = _mm256_cvttps_epi32(_mm256_andnot_ps(_mm256_set1_ps(-0.0f), piso));
  // All ones (minus one) where at least one line is crossed.
  const __m256i corta =
      _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_min_epu32(lineas, _mm256_set1_epi32(1)));
  return {lineas, _mm256_castsi256_ps(corta), dudosa};
}

template <bool Larga>
OBJETIVO inline Lineas8 LineasDe(__m256i k1, __m256i k2, const Aguja8& g) {
  if constexpr (Larga)
    return LineasLarga(k1, k2, g);
  else
    return LineasCorta(k1, k2, g);
}

// The lanes of Dudosa by the exact throw, added to c. For a long needle the
// lanes' own lines and crossings in Rapidas were counted already: taken out here.
template <bool Larga>
OBJETIVO void Exactas(__m256i k1, __m256i k2, __m256i Rapidas, unsigned Dudosa,
                      const AgujaRapida& a, CuentaRapida& c, int64_t& Dudosas) {
  alignas(32) uint32_t a1[Ancho], a2[Ancho];
  alignas(32) int32_t r[Ancho];
  _mm256_store_si256(reinterpret_cast<__m256i*>(a1), k1);
  _mm256_store_si256(reinterpret_cast<__m256i*>(a2), k2);
  _mm256_store_si256(reinterpret_cast<__m256i*>(r), Rapidas);
  for (int i = 0; i < Ancho; ++i)
    if (Dudosa >> i & 1) {
      const int64_t l = LineasExactasDe(a1[i], a2[i], a.Longitud, a.Separacion);
      c.Cortes += l != 0;
      c.Lineas += l;
      if constexpr (Larga) {
        c.Cortes -= r[i] != 0;
        c.Lineas -= r[i];
      }
      ++Dudosas;
    }
}

// Up to Ancho states from p, the lanes beyond n zero.
OBJETIVO inline __m256i Carga(const uint32_t* p, size_t n) {
  alignas(32) uint32_t a[Ancho] = {};
  std::copy(p, p + std::min<size_t>(n, Ancho), a);
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
}

OBJETIVO void Alcances(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& a) {
  for (size_t i = 0; i < n; i += Ancho) {
    alignas(32) float r[Ancho];
    _mm256_store_ps(r, Rho(Carga(K2 + i, n - i)));
    // Fused with the sum: the product of two singles, exact in double.
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j)
      Alcance[i + j] = double{r[j]} * double{a.RazonSimple};
  }
}

OBJETIVO void Lineas(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas_, size_t n,
                     const AgujaRapida& a) {
  const Aguja8 g = Carriles(a);
  for (size_t i = 0; i < n; i += Ancho) {
    const __m256i k1 = Carga(K1 + i, n - i), k2 = Carga(K2 + i, n - i);
    const Lineas8 v = a.Larga ? LineasLarga(k1, k2, g) : LineasCorta(k1, k2, g);
    alignas(32) int32_t l[Ancho];
    _mm256_store_si256(reinterpret_cast<__m256i*>(l), v.Lineas);
    const unsigned dudosa = _mm256_movemask_ps(v.Dudosa);
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j)
      Lineas_[i + j] = (dudosa >> j & 1)
                           ? LineasExactasDe(K1[i + j], K2[i + j], a.Longitud, a.Separacion)
                           : l[j];
  }
}

// The streams' first states from Semilla: lane i of stream j holds throw
// j*Ancho + i of each round.
OBJETIVO inline void Arranca(uint32_t Semilla, __m256i (&k1)[Corrientes],
                             __m256i (&k2)[Corrientes]) {
  alignas(32) uint32_t e1[Corrientes * Ancho], e2[Corrientes * Ancho];
  EstadosSeguidos(Semilla, e1, e2, Corrientes * Ancho);
  for (int j = 0; j < Corrientes; ++j) {
    k1[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(e1 + j * Ancho));
    k2[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(e2 + j * Ancho));
  }
}

// The lanes' 32-bit tallies into c: the crossings held as minus one each.
OBJETIVO inline void Vacia(__m256i& Menos, __m256i& Lineas_, CuentaRapida& c) {
  alignas(32) int32_t m[Ancho], l[Ancho];
  _mm256_store_si256(reinterpret_cast<__m256i*>(m), Menos);
  _mm256_store_si256(reinterpret_cast<__m256i*>(l), Lineas_);
  for (int i = 0; i < Ancho; ++i) {
    c.Cortes -= m[i];
    c.Lineas += l[i];
  }
  Menos = Lineas_ = _mm256_setzero_si256();
}

template <bool Larga>
OBJETIVO CuentaRapida CuentaDe(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& a,
                               int64_t& Dudosas) {
  CuentaRapida c;
  if (Tiradas <= 0) return c;
  const Aguja8 g = Carriles(a);
  __m256i k1[Corrientes], k2[Corrientes];
  Arranca(Semilla, k1, k2);
  using S = Salto<2 * Corrientes * Ancho>;
  const __m256i A = _mm256_set1_epi32(static_cast<int32_t>(S::A));
  const __m256i C = _mm256_set1_epi32(static_cast<int32_t>(S::C));
  __m256i menos = _mm256_setzero_si256(), lineas = _mm256_setzero_si256();

  const int32_t rondas = Tiradas / (Corrientes * Ancho);
  for (int32_t r = 0; r < rondas;) {
    const int32_t hasta = std::min(rondas, r + RondasPorVaciado);
    for (; r < hasta; ++r) {
#pragma GCC unroll 2
      for (int j = 0; j < Corrientes; ++j) {
        const Lineas8 v = LineasDe<Larga>(k1[j], k2[j], g);
        menos = _mm256_add_epi32(menos, _mm256_castps_si256(v.Corta));
        if constexpr (Larga) lineas = _mm256_add_epi32(lineas, v.Lineas);
        if (const unsigned dudosa = _mm256_movemask_ps(v.Dudosa)) [[unlikely]]
          Exactas<Larga>(k1[j], k2[j], v.Lineas, dudosa, a, c, Dudosas);
        k1[j] = _mm256_add_epi32(_mm256_mullo_epi32(k1[j], A), C);
        k2[j] = _mm256_add_epi32(_mm256_mullo_epi32(k2[j], A), C);
      }
    }
    Vacia(menos, lineas, c);
  }
  // The rest, fewer than a round: the streams in order, the last one in part.
  int32_t resto = Tiradas - rondas * Corrientes * Ancho;
  for (int j = 0; resto > 0; ++j) {
    const int m = std::min(resto, Ancho);
    const __m256i carriles =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(m), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const Lineas8 v = LineasDe<Larga>(k1[j], k2[j], g);
    menos = _mm256_add_epi32(menos, _mm256_and_si256(carriles, _mm256_castps_si256(v.Corta)));
    lineas = _mm256_add_epi32(lineas, _mm256_and_si256(carriles, v.Lineas));
    if (const unsigned dudosa = _mm256_movemask_ps(v.Dudosa) & ((1u << m) - 1))
      Exactas<Larga>(k1[j], k2[j], v.Lineas, dudosa, a, c, Dudosas);
    resto -= m;
  }
  Vacia(menos, lineas, c);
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

extern const CaminoLaboratorio LaboratorioAvx2{"avx2",     2.0e-7,   0x1p-24, true,  0x1p-11,
                                               Disponible, Alcances, Lineas,  Cuenta};

#endif
