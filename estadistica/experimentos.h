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

#include "hito.h"
#include "medidas_aguja.h"
#include "teoria_aguja.h"

// How many experiments had each number of crossings (for a needle longer than its
// spacing, each number of lines crossed: what its estimate counts). Every figure
// below follows from it, summed in its order, so none depends on how the
// experiments were counted.
using FrecuenciaCortes = std::map<int64_t, int64_t>;

// Adds a stretch of experiments' crossings to the table.
void AnotaCortes(FrecuenciaCortes& Frecuencia, const std::vector<int32_t>& Cortes);
// The same for counts past 32 bits: a long needle's lines crossed.
void AnotaLineas(FrecuenciaCortes& Frecuencia, const std::vector<int64_t>& Lineas);

struct ResumenBloques {
  int32_t Tiradas = 0;  // of each experiment
  int64_t Experimentos = 0;
  int64_t SinCortes = 0;             // with no estimate: left out of every figure below
  int64_t ConEstimacion = 0;         // the others
  std::optional<double> Media;       // of the estimates
  std::optional<double> Desviacion;  // sample deviation (n - 1), from two estimates on
  double DesviacionTeorica = 0;
  int64_t PiEnLaBanda = 0;  // estimates whose own 95% band holds pi
  MedidasAguja Medidas;     // the needle and the floor
};

ResumenBloques ResumeBloques(int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                             const MedidasAguja& Medidas = {});

// Six lines in Spanish, each ending in a line feed, always the same six.
std::string TextoResumen(const ResumenBloques& Resumen);

// One row per experiment: its number from 1, its throws and crossings, then the
// estimate's fields as in the curve's table.
std::string CabeceraCsvBloques(const MedidasAguja& Medidas = {});
std::string FilasCsvBloques(int32_t Tiradas, int64_t Primero, const std::vector<int32_t>& Cortes);
// The same for any needle, each experiment's figures given whole: for a long
// needle its lines crossed follow its crossings.
std::string FilasCsvBloques(int64_t Primero, const std::vector<Hito>& Experimentos,
                            const MedidasAguja& Medidas);
