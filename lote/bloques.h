#pragma once
// Repeated experiments: B consecutive experiments of N throws each, the first from
// start-up and each next one from where the previous ended, counted on every core.
// Their figures are those of experimentos.h.
#include <cstdint>
#include <functional>
#include <vector>

#include "experimentos.h"
#include "hito.h"
#include "medidas_aguja.h"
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

// All the experiments, handed to Tanda in order a stretch of PorTanda at a time
// (Primero is the number of experiments before the stretch), so that memory does
// not grow with their number. Avisos' progress counts throws from start-up. Gives
// the most workers that the system would not make for any stretch.
using TandaBloques = std::function<void(int64_t Primero, const std::vector<int32_t>& Cortes)>;
inline constexpr int32_t ExperimentosPorTanda = 1 << 20;
int RecorreBloques(int32_t Tiradas, int32_t Experimentos, int Hilos, const TandaBloques& Tanda,
                   const AvisosLote& Avisos = {}, int32_t PorTanda = ExperimentosPorTanda);

// How many of all the experiments had each number of crossings, without keeping
// each one's: the figures and the histogram need no more. Avisos' progress counts
// throws from start-up; HilosNegados, when given, gets the most workers that the
// system would not make.
FrecuenciaCortes FrecuenciaDeBloques(int32_t Tiradas, int32_t Experimentos, int Hilos,
                                     const AvisosLote& Avisos = {}, int* HilosNegados = nullptr);

// The same two after the first Desde throws from start-up, for the seed's needle.
int RecorreBloquesDesde(int64_t Desde, int32_t Tiradas, int32_t Experimentos, int Hilos,
                        const TandaBloques& Tanda, const AvisosLote& Avisos = {},
                        int32_t PorTanda = ExperimentosPorTanda);
FrecuenciaCortes FrecuenciaDeBloquesDesde(int64_t Desde, int32_t Tiradas, int32_t Experimentos,
                                          int Hilos, const AvisosLote& Avisos = {},
                                          int* HilosNegados = nullptr);

// Where the experiments lie and what they throw: after the first Desde throws from
// start-up, with any needle over any floor. The seed's needle takes the ways above.
struct LugarBloques {
  int64_t Desde = 0;
  MedidasAguja Medidas;
};

// As RecorreBloques, each experiment's figures whole: its throws, crossings and lines
// crossed. Avisos' progress counts throws from the first of all the experiments.
using TandaAguja = std::function<void(int64_t Primero, const std::vector<Hito>& Experimentos)>;
int RecorreBloquesAguja(int32_t Tiradas, int32_t Experimentos, int Hilos, const LugarBloques& Lugar,
                        const TandaAguja& Tanda, const AvisosLote& Avisos = {},
                        int32_t PorTanda = ExperimentosPorTanda);

// As FrecuenciaDeBloques; the table counts each experiment's crossings, or for a
// long needle its lines crossed (what its estimate counts).
FrecuenciaCortes FrecuenciaDeBloquesAguja(int32_t Tiradas, int32_t Experimentos, int Hilos,
                                          const LugarBloques& Lugar, const AvisosLote& Avisos = {},
                                          int* HilosNegados = nullptr);
