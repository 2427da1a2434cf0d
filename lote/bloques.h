#pragma once
// Repeated experiments: B consecutive experiments of N throws each, the first from
// start-up and each next one from where the previous ended, and the spread of their
// estimates beside the one that theory gives, sqrt(pi^2 (pi/2 - 1) / N).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recorrido.h"

// B * N may not pass the tallies' 32-bit limit.
inline constexpr int64_t MaximoTiradasBloques = 2147483647;

// The crossings of the Cuantos experiments of Tiradas throws that follow the first
// Primero experiments, on Hilos workers. Avisos' progress counts throws from the
// first of them.
// HilosNegados, when given, gets the workers that the system would not make.
std::vector<int32_t> CortesDeExperimentos(int32_t Tiradas, int64_t Primero, int32_t Cuantos,
                                          int Hilos, const AvisosLote& Avisos = {},
                                          int* HilosNegados = nullptr);

// All the experiments, handed to Tanda in order a stretch at a time (Primero is the
// number of experiments before the stretch), so that memory does not grow with their
// number. Avisos' progress counts throws from start-up. Gives the most workers that
// the system would not make for any stretch.
using TandaBloques = std::function<void(int64_t Primero, const std::vector<int32_t>& Cortes)>;
int RecorreBloques(int32_t Tiradas, int32_t Experimentos, int Hilos, const TandaBloques& Tanda,
                   const AvisosLote& Avisos = {});

// How many experiments had each number of crossings. Every figure below follows from
// it, summed in its order, so none depends on how the experiments were counted.
using FrecuenciaCortes = std::map<int32_t, int64_t>;

// Adds a stretch of experiments' crossings to the table.
void AnotaCortes(FrecuenciaCortes& Frecuencia, const std::vector<int32_t>& Cortes);

struct ResumenBloques {
  int32_t Tiradas = 0;  // of each experiment
  int64_t Experimentos = 0;
  int64_t SinCortes = 0;             // with no estimate: left out of every figure below
  int64_t ConEstimacion = 0;         // the others
  std::optional<double> Media;       // of the estimates
  std::optional<double> Desviacion;  // sample deviation (n - 1), from two estimates on
  double DesviacionTeorica = 0;
  int64_t PiEnLaBanda = 0;  // estimates whose own 95% band holds pi
};

// sqrt(pi^2 (pi/2 - 1) / N), about 2.37 / sqrt(N): the large-N deviation of 2N/C,
// C binomial with p = 2/pi, by the delta method.
double DesviacionTeorica(int32_t Tiradas);

ResumenBloques ResumeBloques(int32_t Tiradas, const FrecuenciaCortes& Frecuencia);

// Six lines in Spanish, each ending in a line feed, always the same six.
std::string TextoResumen(const ResumenBloques& Resumen);

// One row per experiment: its number from 1, its throws and crossings, then the
// estimate's fields as in the curve's table.
std::string CabeceraCsvBloques();
std::string FilasCsvBloques(int32_t Tiradas, int64_t Primero, const std::vector<int32_t>& Cortes);
