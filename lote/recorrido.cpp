#include "recorrido.h"

#include <algorithm>

#include "azar.h"
#include "laboratorio.h"
#include "veredicto.h"

int32_t CuentaCortes(uint32_t& Semilla, int32_t Tiradas) {
  return CuentaCortesSV(Semilla, Tiradas);
}

uint32_t SemillaAntesDe(int64_t Tirada) {
  return SaltaSemilla(0, 2 * static_cast<uint64_t>(Tirada - 1));
}

namespace {

// Many more blocks than workers, so that a worker slowed by the rest of the
// machine holds up the end by one short block at most; none so small that the
// jump ahead shows.
constexpr int64_t BloquesPorHilo = 64;
constexpr int64_t TiradasMinimasPorBloque = 1 << 16;
// Each count to note costs about as much as a stretch of CosteHito throws.
constexpr int64_t CosteHito = 64;
// Workers report their progress after at most this many throws.
constexpr int32_t TramoAviso = 1 << 20;

struct Bloque {
  int64_t Desde = 0;  // throws before the block
  int64_t Hasta = 0;  // throws up to its end
  int32_t Cortes = 0;
  int64_t Lineas = 0;
  std::vector<int32_t> CortesEnHitos;  // crossings inside the block up to each of its counts
  std::vector<int64_t> LineasEnHitos;  // and lines crossed
  size_t PrimerHito = 0;               // index of the first count inside the block
};

// The run's cost in throws.
int64_t Trabajo(int32_t Tiradas, const std::vector<int32_t>& Hitos) {
  return Tiradas + CosteHito * static_cast<int64_t>(Hitos.size());
}

std::vector<Bloque> CortaEnBloques(int32_t Tiradas, int Hilos, const std::vector<int32_t>& Hitos) {
  const int64_t n = Tiradas;
  const int64_t cuantos =
      std::min(n, std::clamp(n / TiradasMinimasPorBloque, int64_t{Hilos}, Hilos * BloquesPorHilo));
  std::vector<Bloque> bloques(cuantos);
  size_t hito = 0;
  for (int64_t j = 0; j < cuantos; ++j) {
    Bloque& b = bloques[j];
    b.Desde = n * j / cuantos;
    b.Hasta = n * (j + 1) / cuantos;
    while (hito < Hitos.size() && Hitos[hito] <= b.Desde) ++hito;
    b.PrimerHito = hito;
  }
  return bloques;
}

// Counts one block, noting its crossings at each count that falls inside it.
void CuentaBloque(Bloque& b, int64_t Antes, const std::vector<int32_t>& Hitos,
                  const MedidasAguja& m, std::atomic<int64_t>& Hechas) {
  uint32_t semilla = SemillaAntesDe(Antes + b.Desde + 1);
  int64_t hechas = b.Desde;
  size_t hito = b.PrimerHito;
  int32_t cortes = 0;
  int64_t lineas = 0;
  // Reported a stretch at a time: with counts close together (one at every end of
  // short experiments) an add per count would have every worker wait on the others.
  int64_t sinAvisar = 0;
  while (hechas < b.Hasta) {
    int64_t hasta = std::min(b.Hasta, hechas + TramoAviso);
    if (hito < Hitos.size()) hasta = std::min<int64_t>(hasta, Hitos[hito]);
    const RecuentoLaboratorio tramo =
        CuentaLaboratorio(semilla, hasta - hechas, m.Longitud, m.Separacion);
    cortes += static_cast<int32_t>(tramo.Cortes);
    lineas += tramo.Lineas;
    sinAvisar += hasta - hechas;
    if (sinAvisar >= TramoAviso || hasta == b.Hasta) {
      Hechas.fetch_add(sinAvisar, std::memory_order_relaxed);
      sinAvisar = 0;
    }
    hechas = hasta;
    if (hito < Hitos.size() && Hitos[hito] == hechas) {
      b.CortesEnHitos.push_back(cortes);
      b.LineasEnHitos.push_back(lineas);
      ++hito;
    }
  }
  b.Cortes = cortes;
  b.Lineas = lineas;
}

}  // namespace

ResultadoLote RecorreLote(int32_t Tiradas, int Hilos, const std::vector<int32_t>& Hitos,
                          const AvisosLote& Avisos) {
  return RecorreDesde(0, Tiradas, Hilos, Hitos, Avisos);
}

ResultadoLote RecorreDesde(int64_t Antes, int32_t Tiradas, int Hilos,
                           const std::vector<int32_t>& Hitos, const AvisosLote& Avisos,
                           const MedidasAguja& Medidas) {
  const int hilos = HilosParaTrabajo(Trabajo(Tiradas, Hitos), Hilos);
  std::vector<Bloque> bloques = CortaEnBloques(Tiradas, std::max(hilos, 1), Hitos);
  std::atomic<int64_t> hechas{0};
  const int negados = Reparte(
      bloques.size(), hilos,
      [&](size_t j, int) { CuentaBloque(bloques[j], Antes, Hitos, Medidas, hechas); }, hechas,
      Avisos);

  // Each block's counts are offset by the crossings of all the blocks before it.
  ResultadoLote r;
  r.Curva.reserve(Hitos.size());
  int32_t antes = 0;
  int64_t lineasAntes = 0;
  for (const Bloque& b : bloques) {
    for (size_t i = 0; i < b.CortesEnHitos.size(); ++i)
      r.Curva.push_back(
          {Hitos[r.Curva.size()], antes + b.CortesEnHitos[i], lineasAntes + b.LineasEnHitos[i]});
    antes += b.Cortes;
    lineasAntes += b.Lineas;
  }
  r.Final = {Tiradas, antes, lineasAntes};
  r.HilosNegados = negados;
  return r;
}
