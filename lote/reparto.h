#pragma once
// Work cut into blocks and counted by workers on every core: each worker takes
// the next block left until none is, while the caller reports progress. The
// system may refuse some workers (a limit on processes or on address space);
// those it made count every block between them, and with none at all the caller
// counts alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

struct AvisosLote {
  // Called on the caller's thread about every Periodo milliseconds while the
  // workers count, with the throws made so far.
  std::function<void(int64_t Hechas)> Progreso;
  int Periodo = 200;
};

// Starting and joining a worker costs about as much as counting this many throws
// (some tens of microseconds): work shorter than this is counted by the caller
// alone, too soon over for any progress to show, and longer work takes no more
// workers than it has such stretches.
inline constexpr int64_t TiradasMinimasPorHilo = 1 << 17;

// The workers worth starting for Trabajo throws' worth of work, at most Hilos;
// 0 for the caller alone.
int HilosParaTrabajo(int64_t Trabajo, int Hilos);

// Runs Cuenta(Bloque, Obrero) for every block in [0, Bloques) on Hilos workers
// (numbered 0 to Hilos - 1; the caller is worker 0 when it counts alone), which
// add the throws they make to Hechas for the progress. An error in any block
// stops the others from taking more and is thrown here once all have stopped.
// Gives the workers that the system would not make.
int Reparte(size_t Bloques, int Hilos, const std::function<void(size_t Bloque, int Obrero)>& Cuenta,
            const std::atomic<int64_t>& Hechas, const AvisosLote& Avisos);
