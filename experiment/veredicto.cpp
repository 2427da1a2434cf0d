// Which path counts: the widest the processor has, decided once per process.
#include "veredicto.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "veredicto_simd.h"

// A const at namespace scope is local to its source file unless declared extern, so these
// declarations must match extern definitions.
extern const CaminoVeredicto CaminoEscalar;
#if LANZIL_VECTORES_X86
extern const CaminoVeredicto CaminoAvx2;
extern const CaminoVeredicto CaminoAvx512;
#endif
#if defined(__wasm_simd128__)
extern const CaminoVeredicto CaminoSimd128;
#endif

namespace {

// The order matters: CaminoPara keeps the last available entry, so a new path has to be placed by
// its width.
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
  // Null, "" and "0" leave the vectors on; other texts, even "00", force the scalar path.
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
  // Initialised on the first call, once even with several threads, so later changes to the
  // environment have no effect.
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
