// Which of the laboratory's paths counts a pair.
#include "laboratorio_rapido.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "laboratorio.h"
#include "veredicto.h"
#include "veredicto_simd.h"

// Turns a needle length and line separation into counted throws. A long count is cut into blocks,
// and each block goes to the seed's own counter or to the path kept for the pair; where no path
// serves, the exact throw does the work. The choice and its prepared margin sit in a per-thread
// cache, so threads share no mutable state and need no lock. Semilla is passed by reference from
// block to block, which makes the blocks one continuous sequence of throws.
extern const CaminoLaboratorio LaboratorioEscalar;
#if LANZIL_VECTORES_X86
extern const CaminoLaboratorio LaboratorioAvx2;
extern const CaminoLaboratorio LaboratorioAvx512;
#endif
#if defined(__wasm_simd128__)
extern const CaminoLaboratorio LaboratorioSimd128;
extern const CaminoLaboratorio LaboratorioSimd128Simple;
#endif

namespace {

// The order is a rule: the selection loop keeps the last entry that qualifies, so a path placed
// earlier yields to any later one that also serves the pair.
constexpr std::array Todos {
  &LaboratorioEscalar,
#if LANZIL_VECTORES_X86
      &LaboratorioAvx2, &LaboratorioAvx512,
#endif
#if defined(__wasm_simd128__)
      &LaboratorioSimd128, &LaboratorioSimd128Simple,
#endif
};

// The paths count at most a 32-bit number of throws at once.
constexpr int64_t TopeTiradasCuenta = int64_t{1} << 30;

}  // namespace

std::span<const CaminoLaboratorio* const> CaminosLaboratorio() {
  return Todos;
}

const CaminoLaboratorio* CaminoLaboratorioPara(Real6 Longitud, Real6 Separacion,
                                               const char* SinVectores) {
  // Null, empty and exactly "0" leave the vector paths in play; any other text, "00" or "no"
  // included, turns them off.
  const bool soloEscalar = SinVectores && *SinVectores && std::strcmp(SinVectores, "0") != 0;
  const CaminoLaboratorio* mejor = nullptr;
  for (const CaminoLaboratorio* c : Todos) {
    if (soloEscalar && c != &LaboratorioEscalar) continue;
    // Listed from the narrowest to the widest.
    if (c->Disponible() && SirveParaAguja(*c, Longitud, Separacion)) mejor = c;
  }
  return mejor;
}

const CaminoLaboratorio* CaminoLaboratorioElegido(Real6 Longitud, Real6 Separacion) {
  // Read once, at the first call: later changes to the environment have no effect in this process.
  static const char* const sinVectores = std::getenv("LANZIL_SIN_VECTORES");
  return CaminoLaboratorioPara(Longitud, Separacion, sinVectores);
}

namespace {

// The path chosen for a pair and its margin, for the last pair, kept by each
// thread: many short counts (one for each of many small experiments) then cost no
// more than the count.
struct Elegido {
  Real6 Longitud, Separacion;
  const CaminoLaboratorio* Camino = nullptr;
  AgujaRapida Aguja;
  // False until the first choice, so the pair fields are not compared before they have been set.
  bool Hecho = false;
};

// The reference is to the thread's single entry, which the next call with another pair overwrites.
// Aguja belongs to the pair only when Camino is not null, so callers test Camino first.
const Elegido& EligePara(Real6 Longitud, Real6 Separacion) {
  thread_local Elegido e;
  if (!e.Hecho || !(e.Longitud == Longitud) || !(e.Separacion == Separacion)) {
    e.Longitud = Longitud;
    e.Separacion = Separacion;
    e.Camino = CaminoLaboratorioElegido(Longitud, Separacion);
    if (e.Camino) e.Aguja = PreparaAguja(*e.Camino, Longitud, Separacion);
    e.Hecho = true;
  }
  return e;
}

}  // namespace

void LineasLaboratorio(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas, double* Alcance,
                       size_t n, Real6 Longitud, Real6 Separacion) {
  const Elegido& e = EligePara(Longitud, Separacion);
  if (e.Camino) {
    e.Camino->Lineas(K1, K2, Lineas, n, e.Aguja);
    e.Camino->Alcances(K2, Alcance, n, e.Aguja);
    return;
  }
  const double D = DobleDeReal6(Separacion);
  for (size_t i = 0; i < n; ++i) {
    const TiradaLaboratorio t = TiraLaboratorioDeEstados(K1[i], K2[i], Longitud, Separacion);
    Lineas[i] = t.Lineas;
    Alcance[i] = DobleDeReal6(t.Dy) / D;
  }
}

CuentaRapida CuentaLaboratorioRapida(uint32_t& Semilla, int32_t Tiradas, Real6 Longitud,
                                     Real6 Separacion) {
  const Elegido& e = EligePara(Longitud, Separacion);
  if (e.Camino) {
    // The path reports how many throws needed the exact verdict; the tally is dropped here.
    int64_t dudosas = 0;
    return e.Camino->Cuenta(Semilla, Tiradas, e.Aguja, dudosas);
  }
  const RecuentoLaboratorio r = CuentaLaboratorioExacta(Semilla, Tiradas, Longitud, Separacion);
  return {r.Cortes, r.Lineas};
}

// Declared with the exact throw (laboratorio.h), whose callers it serves.
RecuentoLaboratorio CuentaLaboratorio(uint32_t& Semilla, int64_t Tiradas, Real6 Longitud,
                                      Real6 Separacion) {
  RecuentoLaboratorio r;
  const bool semilla = EsLaAgujaDeLaSemilla(Longitud, Separacion);
  for (int64_t hechas = 0; hechas < Tiradas;) {
    // Keeps n within int32_t for the casts below: 2^31 + 5 throws go as 2^30, 2^30 and 5.
    const int64_t n = Tiradas - hechas < TopeTiradasCuenta ? Tiradas - hechas : TopeTiradasCuenta;
    if (semilla) {
      r.Cortes += CuentaCortesSV(Semilla, static_cast<int32_t>(n));
      // Plain assignment, since Cortes is already the running total; here each crossing counts as
      // one line.
      r.Lineas = r.Cortes;
    } else {
      const CuentaRapida c =
          CuentaLaboratorioRapida(Semilla, static_cast<int32_t>(n), Longitud, Separacion);
      r.Cortes += c.Cortes;
      r.Lineas += c.Lineas;
    }
    hechas += n;
  }
  // A negative request skips the loop, leaves Semilla untouched and reports zero throws.
  r.Tiradas = Tiradas > 0 ? Tiradas : 0;
  return r;
}
