// Which path counts: the widest the processor has, decided once per process.
#include "veredicto.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tirada.h"
#include "veredicto_simd.h"

extern const CaminoVeredicto CaminoEscalar;
#if LANZIL_VECTORES_X86
extern const CaminoVeredicto CaminoAvx2;
extern const CaminoVeredicto CaminoAvx512;
#endif
#if defined(__wasm_simd128__)
extern const CaminoVeredicto CaminoSimd128;
#endif

namespace {

constexpr std::array Todos {
  &CaminoEscalar,
#if LANZIL_VECTORES_X86
      &CaminoAvx2, &CaminoAvx512,
#endif
#if defined(__wasm_simd128__)
      &CaminoSimd128,
#endif
};

}  // namespace

const CaminoVeredicto& CaminoPara(const char* SinVectores) {
  if (SinVectores && *SinVectores && std::strcmp(SinVectores, "0") != 0) return CaminoEscalar;
  const CaminoVeredicto* mejor = &CaminoEscalar;
  for (const CaminoVeredicto* c : Todos)
    if (c->Disponible()) mejor = c;  // listed from the narrowest to the widest
  return *mejor;
}

std::span<const CaminoVeredicto* const> CaminosVeredicto() {
  return Todos;
}

const CaminoVeredicto& CaminoElegido() {
  static const CaminoVeredicto& elegido = CaminoPara(std::getenv("LANZIL_SIN_VECTORES"));
  return elegido;
}

int32_t CuentaCortesSV(uint32_t& Semilla, int32_t Tiradas) {
  int64_t dudosas = 0;
  return CaminoElegido().Cuenta(Semilla, Tiradas, dudosas);
}

void MarcasSV(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits) {
  int64_t dudosas = 0;
  CaminoElegido().Marcas(Semilla, Tiradas, Bits, dudosas);
}

bool CortaSVExactaDe(uint32_t k1, uint32_t k2) {
  return TiraDe(AzarDe(k1), AzarDe(k2), LongitudSV, SeparacionSV).Corta;
}

double AlcanceRetenido(uint32_t k2) {
  const Real6 dy = TiraDe(AzarDe(0), AzarDe(k2), LongitudSV, SeparacionSV).Dy;
  const unsigned E = dy.Bytes[0];
  if (E == 0) return 0.0;
  const uint64_t f = uint64_t{dy.Bytes[1]} | uint64_t{dy.Bytes[2]} << 8 |
                     uint64_t{dy.Bytes[3]} << 16 | uint64_t{dy.Bytes[4]} << 24 |
                     uint64_t{dy.Bytes[5] & 0x7Fu} << 32;
  // 2^(E-129) * (1 + f/2^39)
  const double v =
      std::ldexp(static_cast<double>(f | uint64_t{1} << 39), static_cast<int>(E) - 168);
  return (dy.Bytes[5] & 0x80) ? -v : v;
}
