// The AVX2 path: 8 throws at a time in single precision, in four streams so that
// the generator's multiplications overlap.
#include "camino_veredicto.h"
#include "tirada.h"
#include "veredicto_simd.h"

#if LANZIL_VECTORES_X86
#include <immintrin.h>

#include <algorithm>
#include <bit>

// Enables the instructions function by function, so the rest of the binary still runs on
// processors without them.
#define OBJETIVO __attribute__((target("avx2,fma")))
#include "veredicto_rondas.h"

namespace {

using namespace veredicto_simd;

constexpr int Ancho = 8;
constexpr int Corrientes = 4;

// Carries no OBJETIVO, since it has to run before the instructions are known to exist. FMA is a
// processor feature of its own, and Alcance needs it besides AVX2.
bool Disponible() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// The needle's reach, the sine of k2/2^32 of a turn. Folding the angle into the quarter turns
// either side of zero lets one odd polynomial in z, from -1 to 1, serve the whole circle.
OBJETIVO inline __m256 Alcance(__m256i k2) {
  const __m256i mitad = _mm256_set1_epi32(INT32_MIN);
  // Bits 31 and 30 differ: the second and third quarter turns, t = 2^31 - k2.
  const __m256i refleja = _mm256_srai_epi32(_mm256_xor_si256(k2, _mm256_slli_epi32(k2, 1)), 31);
  // Half a turn less the angle has the same sine. For k2 = 0x60000000 (135 degrees) t = 0x20000000
  // and z = 0.5, which is 45 degrees; for 0xA0000000 t = -2^29 and z = -0.5. The blend picks byte
  // by byte, which is why the shift above spreads the deciding bit over the whole lane.
  const __m256i t = _mm256_blendv_epi8(k2, _mm256_sub_epi32(mitad, k2), refleja);
  const __m256 z = _mm256_mul_ps(_mm256_cvtepi32_ps(t), _mm256_set1_ps(0x1p-30f));
  const __m256 z2 = _mm256_mul_ps(z, z);
  // Horner's scheme in z squared; the final product with z makes the result exactly odd.
  __m256 p = _mm256_fmadd_ps(_mm256_set1_ps(C4), z2, _mm256_set1_ps(C3));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C2));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C1));
  p = _mm256_fmadd_ps(p, z2, _mm256_set1_ps(C0));
  return _mm256_mul_ps(z, p);
}

struct Veredictos8 {
  __m256 Corta;   // all ones where beyond the margin past a line
  __m256 Dudosa;  // all ones within the margin: the full throw decides
};

OBJETIVO inline Veredictos8 Veredicto(__m256i k1, __m256i k2) {
  // Flipping the top bit and converting as signed gives k1/2^32 - 1/2, the position measured from
  // midway between the lines. The conversion is signed because AVX2 has no unsigned one.
  const __m256 y =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_xor_si256(k1, _mm256_set1_epi32(INT32_MIN))),
                    _mm256_set1_ps(0x1p-32f));
  const __m256 signo = _mm256_set1_ps(-0.0f);
  const __m256 mitad = _mm256_set1_ps(0.5f);
  // With the origin midway, both lines lie at distance 0.5, so one absolute value tests them
  // together. A position of 0.25 with a reach of 0.5 gives a = 0.75, a crossing.
  const __m256 a = _mm256_andnot_ps(signo, _mm256_add_ps(y, Alcance(k2)));
  const __m256 d = _mm256_andnot_ps(signo, _mm256_sub_ps(a, mitad));
  // "Not greater than" also holds for equality and for unordered operands, so both go to the full
  // throw.
  const __m256 dudosa = _mm256_cmp_ps(d, _mm256_set1_ps(Margen), _CMP_NGT_UQ);
  // Doubtful lanes are cleared from Corta, so adding the full throws' crossings later counts none
  // twice.
  return {_mm256_andnot_ps(dudosa, _mm256_cmp_ps(a, mitad, _CMP_GT_OQ)), dudosa};
}

// Up to Ancho states from p, the lanes beyond n zero.
OBJETIVO inline __m256i Carga(const uint32_t* p, size_t n) {
  // The copy keeps the load from reading beyond the caller's array when fewer than Ancho states
  // remain.
  alignas(32) uint32_t a[Ancho] = {};
  std::copy(p, p + std::min<size_t>(n, Ancho), a);
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
}

// The lanes, for what the widths share (veredicto_rondas.h).
struct Carriles {
  using Vector = __m256i;
  static constexpr int Ancho = ::Ancho, Corrientes = ::Corrientes;
  OBJETIVO static Vector Carga(const uint32_t* p) {
    // The aligned load needs p on a 32-byte boundary, as does the store below.
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
  }
  OBJETIVO static void Guarda(uint32_t* p, Vector v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
  }
  OBJETIVO static Vector Todos(uint32_t s) { return _mm256_set1_epi32(static_cast<int32_t>(s)); }
  // One linear step of the generator in each lane; mullo keeps the low 32 bits, which is the
  // arithmetic modulo 2^32.
  OBJETIVO static Vector Avanza(Vector k, Vector A, Vector C) {
    return _mm256_add_epi32(_mm256_mullo_epi32(k, A), C);
  }
  OBJETIVO static void Veredicto(Vector k1, Vector k2, unsigned& Corta, unsigned& Dudosa) {
    // The qualified name is needed because the member Veredicto hides the function of the same
    // name.
    const Veredictos8 v = ::Veredicto(k1, k2);
    Corta = static_cast<unsigned>(_mm256_movemask_ps(v.Corta));
    Dudosa = static_cast<unsigned>(_mm256_movemask_ps(v.Dudosa));
  }
};

// The crossings among the lanes Dudosa, each by the full throw.
OBJETIVO int32_t Completas(__m256i k1, __m256i k2, unsigned Dudosa, int64_t& Dudosas) {
  return std::popcount(veredicto_rondas::CortanCompletas<Carriles>(k1, k2, Dudosa, Dudosas));
}

OBJETIVO void Alcances(const uint32_t* K2, double* Alcance_, size_t n) {
  for (size_t i = 0; i < n; i += Ancho) {
    alignas(32) float r[Ancho];
    _mm256_store_ps(r, Alcance(Carga(K2 + i, n - i)));
    // Stops at the last state given, so the padded lanes of a short block are never written out.
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j) Alcance_[i + j] = r[j];
  }
}

OBJETIVO void Veredictos(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n) {
  for (size_t i = 0; i < n; i += Ancho) {
    const Veredictos8 v = Veredicto(Carga(K1 + i, n - i), Carga(K2 + i, n - i));
    const unsigned corta = _mm256_movemask_ps(v.Corta), dudosa = _mm256_movemask_ps(v.Dudosa);
    for (size_t j = 0; j < std::min<size_t>(Ancho, n - i); ++j)
      Corta[i + j] = (dudosa >> j & 1) ? CortaSVExactaDe(K1[i + j], K2[i + j]) : (corta >> j & 1);
  }
}

// Counts whole rounds with vector tallies, then the remainder with lane masks. A count of zero or
// less returns 0 and leaves Semilla as it was.
OBJETIVO int32_t Cuenta(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas) {
  if (Tiradas <= 0) return 0;
  __m256i k1[Corrientes], k2[Corrientes];
  veredicto_rondas::Arranca<Carriles>(Semilla, k1, k2);
  using S = Salto<2 * Corrientes * Ancho>;
  // A round makes 32 throws of two draws each, so every lane moves 64 states on, positions and
  // angles alike.
  const __m256i A = _mm256_set1_epi32(static_cast<int32_t>(S::A));
  const __m256i C = _mm256_set1_epi32(static_cast<int32_t>(S::C));
  __m256i cuenta = _mm256_setzero_si256();  // less one for each crossing
  int32_t completas = 0;

  const int32_t rondas = Tiradas / (Corrientes * Ancho);
  for (int32_t r = 0; r < rondas; ++r) {
#pragma GCC unroll 4
    for (int j = 0; j < Corrientes; ++j) {
      const Veredictos8 v = Veredicto(k1[j], k2[j]);
      // An all-ones lane is -1 as an integer. A lane takes four additions per round, at most about
      // 2^28 in all, so it cannot overflow.
      cuenta = _mm256_add_epi32(cuenta, _mm256_castps_si256(v.Corta));
      if (const unsigned dudosa = _mm256_movemask_ps(v.Dudosa)) [[unlikely]]
        completas += Completas(k1[j], k2[j], dudosa, Dudosas);
      k1[j] = _mm256_add_epi32(_mm256_mullo_epi32(k1[j], A), C);
      k2[j] = _mm256_add_epi32(_mm256_mullo_epi32(k2[j], A), C);
    }
  }
  // The rest, fewer than a round: the streams in order, the last one in part.
  int32_t resto = Tiradas - rondas * Corrientes * Ancho;
  // The last round has already advanced the streams to these throws. With Tiradas = 45, 13 remain:
  // stream 0 gives 8 and stream 1 gives 5, under the mask 0x1F.
  for (int j = 0; resto > 0; ++j) {
    const int m = std::min(resto, Ancho);
    const unsigned carriles = (1u << m) - 1;
    const Veredictos8 v = Veredicto(k1[j], k2[j]);
    completas += std::popcount(_mm256_movemask_ps(v.Corta) & carriles);
    // Masked before the full throws, so that lanes past the requested count add nothing.
    if (const unsigned dudosa = _mm256_movemask_ps(v.Dudosa) & carriles)
      completas += Completas(k1[j], k2[j], dudosa, Dudosas);
    resto -= m;
  }
  // Computed from the starting state, because the streams run past the last throw wanted. The
  // 64-bit product avoids overflow from 2^30 throws on.
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
  alignas(32) int32_t menos[Ancho];
  _mm256_store_si256(reinterpret_cast<__m256i*>(menos), cuenta);
  int32_t cortes = completas;
  // The tallies are negative or zero, so subtracting them adds the crossings.
  for (int32_t c : menos) cortes -= c;
  return cortes;
}

}  // namespace

extern const CaminoVeredicto CaminoAvx2{
    "avx2",   Margen,     Redondeo, Disponible,
    Alcances, Veredictos, Cuenta,   veredicto_rondas::Marcas<Carriles>};

#endif
