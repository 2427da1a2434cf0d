#pragma once
// The batch page's throws from start-up, counted on every core. Throw i takes the
// draws 2i-1 and 2i, and the generator's state k steps on is reached in O(log k),
// so the run is cut into contiguous blocks that workers count independently; the
// blocks' figures then add up, in order, to those of one sequential run.
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "hito.h"
#include "medidas_aguja.h"
#include "reparto.h"

struct ResultadoLote {
  Hito Final;
  std::vector<Hito> Curva;  // one per requested count, in the same order
  // Workers that the system would not make; the others counted their blocks.
  int HilosNegados = 0;
};

// The crossings among the next Tiradas throws from the generator state Semilla,
// which it leaves after the last draw. The hot loop: the widest path the processor
// has (veredicto.h; LANZIL_SIN_VECTORES=1 forces the portable one).
int32_t CuentaCortes(uint32_t& Semilla, int32_t Tiradas);

// The generator state before throw number Tirada (1 for the first after start-up).
uint32_t SemillaAntesDe(int64_t Tirada);

// The first Tiradas throws after start-up (1 <= Tiradas), with the figures at each
// of the counts Hitos (ascending and distinct, each from 1 to Tiradas), on Hilos workers.
ResultadoLote RecorreLote(int32_t Tiradas, int Hilos, const std::vector<int32_t>& Hitos,
                          const AvisosLote& Avisos = {});

// The same for the throws that follow the first Antes ones (0 <= Antes): the throws
// Antes + 1 to Antes + Tiradas, with every figure, Hitos included, counted from Antes;
// with any needle over any floor (CuentaLaboratorio), the lines crossed in each Hito.
ResultadoLote RecorreDesde(int64_t Antes, int32_t Tiradas, int Hilos,
                           const std::vector<int32_t>& Hitos, const AvisosLote& Avisos = {},
                           const MedidasAguja& Medidas = {});
