/*
 * Hands out block numbers from a shared atomic counter to a set of threads, while the calling
 * thread waits on a condition variable and wakes each period to report progress. One mutex guards
 * the count of active workers and the first exception, which is rethrown only after the joins.
 */
#include "reparto.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "extended.h"

int HilosParaTrabajo(int64_t Trabajo, int Hilos) {
  if (Trabajo < TiradasMinimasPorHilo) return 0;
  // With 4 allowed, 300000 throws give 2 workers and 1000000 give 4, cut down from 7.
  return static_cast<int>(
      std::clamp<int64_t>(Trabajo / TiradasMinimasPorHilo, 1, std::max(Hilos, 1)));
}

int Reparte(size_t Bloques, int Hilos, const std::function<void(size_t Bloque, int Obrero)>& Cuenta,
            const std::atomic<int64_t>& Hechas, const AvisosLote& Avisos) {
  const int hilos = static_cast<int>(std::min<size_t>(std::max(Hilos, 0), Bloques));
  std::atomic<size_t> siguiente{0};
  std::mutex cerrojo;
  std::condition_variable terminado;
  int activos = hilos;
  std::exception_ptr fallo;

  auto trabaja = [&](int Obrero) {
    IniciaAritmetica();  // the x87 control word belongs to each thread
    try {
      for (size_t j; (j = siguiente.fetch_add(1)) < Bloques;) Cuenta(j, Obrero);
    } catch (...) {
      std::lock_guard guarda(cerrojo);
      if (!fallo) fallo = std::current_exception();
      // Moves the counter to the end, so each other worker stops after its current block.
      siguiente = Bloques;
    }
    std::lock_guard guarda(cerrojo);
    if (--activos == 0) terminado.notify_all();
  };

  std::vector<std::thread> obreros;
  obreros.reserve(hilos);
  try {
    for (int i = 0; i < hilos; ++i) obreros.emplace_back(trabaja, i);
  } catch (const std::system_error&) {
    std::lock_guard guarda(cerrojo);
    // Threads never made will not decrement the count: with 8 wanted and 5 made, 3 must come off
    // or the wait below never ends.
    activos -= hilos - static_cast<int>(obreros.size());
  }
  if (obreros.empty()) {
    // Counting the caller as one worker lets its own decrement reach zero, so the wait returns at
    // once.
    activos = 1;
    trabaja(0);
  }
  {
    std::unique_lock espera(cerrojo);
    while (!terminado.wait_for(espera, std::chrono::milliseconds(Avisos.Periodo),
                               [&] { return activos == 0; })) {
      if (Avisos.Progreso) {
        // Unlocked during the callback so that a finishing worker need not wait for it.
        espera.unlock();
        Avisos.Progreso(Hechas.load(std::memory_order_relaxed));
        espera.lock();
      }
    }
  }
  for (std::thread& t : obreros) t.join();
  if (fallo) std::rethrow_exception(fallo);
  return hilos - static_cast<int>(obreros.size());
}
