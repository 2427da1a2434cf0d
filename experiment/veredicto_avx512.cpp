// The AVX-512 path: 16 throws at a time in single precision, in two streams so
// that the generator's multiplications overlap.
#include "camino_veredicto.h"
#include "tirada.h"
#include "veredicto_simd.h"

#if LANZIL_VECTORES_X86
#include <immintrin.h>

#include <algorithm>
#include <bit>

// Asks for the foundation set alone, so the code in this path has to keep to intrinsics that
// belong to it.
#define OBJETIVO __attribute__((target("avx512f")))
#include "veredicto_rondas.h"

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

// Left without OBJETIVO so that the question can be put to a processor lacking AVX-512.
bool Disponible() {
  return __builtin_cpu_supports("avx512f");
}

// The sine of k2/2^32 of a turn, from an odd polynomial over the quarter turns either side of
// zero. The reflection is held in a mask register, one bit per lane, instead of a full-width
// vector.
OBJETIVO inline __m512 Alcance(__m512i k2) {
  const __m512i mitad = _mm512_set1_epi32(INT32_MIN);
  // Bits 31 and 30 differ: the second and third quarter turns, t = 2^31 - k2.
  const __mmask16 refleja = _mm512_cmplt_epi32_mask(_mm512_xor_si512(k2, _mm512_slli_epi32(k2, 1)),
                                                    _mm512_setzero_si512());
  // Lanes outside the mask keep k2. At k2 = 0x80000000, half a turn, t becomes 0 and so does the
  // reach; at 0xC0000000 the two top bits agree, t stays -2^30 and z = -1.
  const __m512i t = _mm512_mask_sub_epi32(k2, refleja, mitad, k2);
  const __m512 z = _mm512_mul_ps(_mm512_cvtepi32_ps(t), _mm512_set1_ps(0x1p-30f));
  const __m512 z2 = _mm512_mul_ps(z, z);
  // Evaluated from the highest coefficient down, each fused step rounding once.
  __m512 p = _mm512_fmadd_ps(_mm512_set1_ps(C4), z2, _mm512_set1_ps(C3));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C2));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C1));
  p = _mm512_fmadd_ps(p, z2, _mm512_set1_ps(C0));
  return _mm512_mul_ps(z, p);
}

struct Veredictos16 {
  __mmask16 Corta;   // beyond the margin past a line
  __mmask16 Dudosa;  // within the margin: the full throw decides
};

OBJETIVO inline Veredictos16 Veredicto(__m512i k1, __m512i k2) {
  // The position less one half: k1 = 0 gives -0.5, the upper line, and k1 = 0x80000000 gives 0,
  // midway between the two.
  const __m512 y =
      _mm512_mul_ps(_mm512_cvtepi32_ps(_mm512_xor_si512(k1, _mm512_set1_epi32(INT32_MIN))),
                    _mm512_set1_ps(0x1p-32f));
  const __m512 mitad = _mm512_set1_ps(0.5f);
  // An end beyond either line has a above 0.5: a position of 0.25 below the upper line is y =
  // -0.25, and a reach of -0.5 brings a to 0.75. The bitwise float operations at this width need
  // AVX512DQ, whereas the absolute value is in the foundation set.
  const __m512 a = _mm512_abs_ps(_mm512_add_ps(y, Alcance(k2)));
  const __m512 d = _mm512_abs_ps(_mm512_sub_ps(a, mitad));
  // The negated comparison counts a distance equal to Margen as doubtful, and an unordered one
  // too.
  const __mmask16 dudosa = _mm512_cmp_ps_mask(d, _mm512_set1_ps(Margen), _CMP_NGT_UQ);
  // The two masks never share a lane, which lets Cuenta add the vector tally and the full throws.
  // The complement is widened to int, hence the cast back to 16 bits.
  return {static_cast<__mmask16>(_mm512_cmp_ps_mask(a, mitad, _CMP_GT_OQ) & ~dudosa), dudosa};
}

// The lanes, for what the widths share (veredicto_rondas.h).
struct Carriles {
  using Vector = __m512i;
  static constexpr int Ancho = ::Ancho, Corrientes = ::Corrientes;
  // Both this load and the store below require p on a 64-byte boundary.
  OBJETIVO static Vector Carga(const uint32_t* p) { return _mm512_load_si512(p); }
  OBJETIVO static void Guarda(uint32_t* p, Vector v) { _mm512_store_si512(p, v); }
  OBJETIVO static Vector Todos(uint32_t s) { return _mm512_set1_epi32(static_cast<int32_t>(s)); }
  OBJETIVO static Vector Avanza(Vector k, Vector A, Vector C) {
    return _mm512_add_epi32(_mm512_mullo_epi32(k, A), C);
  }
  // The masks already hold one bit per lane, lane 0 lowest, so they only need widening.
  OBJETIVO static void Veredicto(Vector k1, Vector k2, unsigned& Corta, unsigned& Dudosa) {
    const Veredictos16 v = ::Veredicto(k1, k2);
    Corta = v.Corta;
    Dudosa = v.Dudosa;
  }
};

// The crossings among the lanes Dudosa, each by the full throw.
OBJETIVO int32_t Completas(__m512i k1, __m512i k2, unsigned Dudosa, int64_t& Dudosas) {
  return std::popcount(veredicto_rondas::CortanCompletas<Carriles>(k1, k2, Dudosa, Dudosas));
}

OBJETIVO void Alcances(const uint32_t* K2, double* Alcance_, size_t n) {
  for (size_t i = 0; i < n; i += Ancho) {
    const size_t m = std::min<size_t>(Ancho, n - i);
    // A full block of 16 gives 0xFFFF and a tail of 5 gives 0x1F. Lanes outside the mask are
    // zeroed and their memory is not accessed, so the load cannot fault past the end of K2.
    const __mmask16 carga = static_cast<__mmask16>((1u << m) - 1);
    alignas(64) float r[Ancho];
    _mm512_store_ps(r, Alcance(_mm512_maskz_loadu_epi32(carga, K2 + i)));
    for (size_t j = 0; j < m; ++j) Alcance_[i + j] = r[j];
  }
}

OBJETIVO void Veredictos(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n) {
  for (size_t i = 0; i < n; i += Ancho) {
    const size_t m = std::min<size_t>(Ancho, n - i);
    const __mmask16 carga = static_cast<__mmask16>((1u << m) - 1);
    const Veredictos16 v =
        Veredicto(_mm512_maskz_loadu_epi32(carga, K1 + i), _mm512_maskz_loadu_epi32(carga, K2 + i));
    // Only the m real lanes are written, and a doubtful one is settled from its own pair of
    // states.
    for (size_t j = 0; j < m; ++j)
      Corta[i + j] =
          (v.Dudosa >> j & 1) ? CortaSVExactaDe(K1[i + j], K2[i + j]) : (v.Corta >> j & 1);
  }
}

// Keeps a tally per lane for the clear crossings and a scalar one for the full throws, joined at
// the end. With no throws to make, Semilla stays unchanged.
OBJETIVO int32_t Cuenta(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas) {
  if (Tiradas <= 0) return 0;
  __m512i k1[Corrientes], k2[Corrientes];
  veredicto_rondas::Arranca<Carriles>(Semilla, k1, k2);
  using S = Salto<2 * Corrientes * Ancho>;
  // Two streams of 16 lanes use 64 draws a round, so this constant pair carries a lane over the
  // whole round to its next throw.
  const __m512i A = _mm512_set1_epi32(static_cast<int32_t>(S::A));
  const __m512i C = _mm512_set1_epi32(static_cast<int32_t>(S::C));
  const __m512i uno = _mm512_set1_epi32(1);
  __m512i cuenta = _mm512_setzero_si512();
  int32_t completas = 0;

  const int32_t rondas = Tiradas / (Corrientes * Ancho);
  for (int32_t r = 0; r < rondas; ++r) {
#pragma GCC unroll 2
    for (int j = 0; j < Corrientes; ++j) {
      const Veredictos16 v = Veredicto(k1[j], k2[j]);
      // Adds one only in the lanes whose bit is set; the others pass through unchanged.
      cuenta = _mm512_mask_add_epi32(cuenta, v.Corta, cuenta, uno);
      if (v.Dudosa) [[unlikely]]
        completas += Completas(k1[j], k2[j], v.Dudosa, Dudosas);
      // Both halves of a throw jump by the same distance, which keeps each angle state paired with
      // its position state.
      k1[j] = _mm512_add_epi32(_mm512_mullo_epi32(k1[j], A), C);
      k2[j] = _mm512_add_epi32(_mm512_mullo_epi32(k2[j], A), C);
    }
  }
  // The rest, fewer than a round: the streams in order, the last one in part.
  int32_t resto = Tiradas - rondas * Corrientes * Ancho;
  // With Tiradas = 50 one round leaves 18: stream 0 supplies 16 under 0xFFFF and stream 1 supplies
  // 2 under 0x3. Fewer than 32 remain, so j stays within the two streams.
  for (int j = 0; resto > 0; ++j) {
    const int m = std::min(resto, Ancho);
    const auto carriles = static_cast<__mmask16>((1u << m) - 1);
    const Veredictos16 v = Veredicto(k1[j], k2[j]);
    // The remainder goes into the same lane tallies as the rounds, so one reduction covers both.
    cuenta = _mm512_mask_add_epi32(cuenta, v.Corta & carriles, cuenta, uno);
    if (v.Dudosa & carriles) completas += Completas(k1[j], k2[j], v.Dudosa & carriles, Dudosas);
    resto -= m;
  }
  // Two draws per throw, counted from the state at entry; the lanes' own states have moved by
  // whole rounds and cannot be used for this.
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
  // The sum cannot exceed Tiradas, as each throw is counted at most once, so it fits in 32 bits.
  return _mm512_reduce_add_epi32(cuenta) + completas;
}

}  // namespace

// Without extern this const would be local to the file and the list of paths could not refer to
// it. The initialisers are positional and have to follow the order of the fields.
extern const CaminoVeredicto CaminoAvx512{
    "avx512", Margen,     Redondeo, Disponible,
    Alcances, Veredictos, Cuenta,   veredicto_rondas::Marcas<Carriles>};

#endif
