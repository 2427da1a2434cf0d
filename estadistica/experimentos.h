#pragma once
// The figures of repeated experiments of N throws each: the spread of their
// estimates beside the one that theory gives, sqrt(pi^2 (pi/2 - 1) / N), and their
// texts. Every figure follows from how many experiments had each number of
// crossings, however and wherever those were counted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
