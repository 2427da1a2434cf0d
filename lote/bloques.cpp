#include "bloques.h"

#include <algorithm>

namespace {

// Experiments per stretch: each holds a few words per experiment while it is counted.
constexpr int64_t ExperimentosPorTanda = 1 << 20;

}  // namespace

std::vector<int32_t> CortesDeExperimentos(int32_t Tiradas, int64_t Primero, int32_t Cuantos,
                                          int Hilos, const AvisosLote& Avisos, int* HilosNegados) {
  if (Cuantos <= 0) return {};
  // One count at the end of every experiment: the differences are the experiments.
  std::vector<int32_t> hitos(Cuantos);
  for (int32_t k = 0; k < Cuantos; ++k) hitos[k] = static_cast<int32_t>((k + 1) * int64_t{Tiradas});
  const ResultadoLote r = RecorreDesde(Primero * Tiradas, hitos.back(), Hilos, hitos, Avisos);
  if (HilosNegados) *HilosNegados = r.HilosNegados;
  std::vector<int32_t> cortes(Cuantos);
  int32_t antes = 0;
  for (int32_t k = 0; k < Cuantos; ++k) {
    cortes[k] = r.Curva[k].Cortes - antes;
    antes = r.Curva[k].Cortes;
  }
  return cortes;
}

int RecorreBloques(int32_t Tiradas, int32_t Experimentos, int Hilos, const TandaBloques& Tanda,
                   const AvisosLote& Avisos) {
  int negados = 0;
  for (int64_t primero = 0; primero < Experimentos; primero += ExperimentosPorTanda) {
    const auto cuantos =
        static_cast<int32_t>(std::min<int64_t>(ExperimentosPorTanda, Experimentos - primero));
    AvisosLote avisos = Avisos;
    if (Avisos.Progreso)
      avisos.Progreso = [&Avisos, antes = primero * Tiradas](int64_t hechas) {
        Avisos.Progreso(antes + hechas);
      };
    int negadosAqui = 0;
    Tanda(primero, CortesDeExperimentos(Tiradas, primero, cuantos, Hilos, avisos, &negadosAqui));
    negados = std::max(negados, negadosAqui);
  }
  return negados;
}
