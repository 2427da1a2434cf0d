#include "bloques.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <type_traits>

#include "laboratorio.h"
#include "marcas.h"
#include "veredicto.h"

namespace {

// Each experiment's own cost, beside its throws, in throws: the bits read and
// its crossing noted.
constexpr int64_t CosteExperimento = 4;
// As for a single run: many more blocks than workers, none of less than this
// many throws.
constexpr int64_t BloquesPorHilo = 64;
constexpr int64_t TiradasMinimasPorBloque = 1 << 16;
// Workers report their progress after at most this many throws.
constexpr int64_t TramoAviso = 1 << 20;
// With --csv or long experiments each one's crossings are kept; otherwise only
// how many had each count, up to this many throws per experiment (an array of
// N + 1 counts per worker).
constexpr int32_t TiradasFrecuencia = 1 << 16;
constexpr int64_t Holgura = 8;  // counts in a cache line

// The experiments Primero to Primero + Cuantos - 1 (counted from start-up), of
// Tiradas throws each: Anota(k, crossings) for each in order, k from 0, or for
// experiments of one throw AnotaUnos(experiments, crossings) for a whole trozo
// when given.
template <typename Anota, typename AnotaUnos>
void CuentaExperimentos(int64_t Desde, int32_t Tiradas, int64_t Primero, int64_t Cuantos,
                        std::atomic<int64_t>& Hechas, const Anota& anota,
                        const AnotaUnos& anotaUnos) {
  uint32_t semilla = SemillaAntesDe(Desde + Primero * Tiradas + 1);
  int64_t sinAvisar = 0;
  auto avisa = [&](int64_t Tiradas_) {
    sinAvisar += Tiradas_;
    if (sinAvisar >= TramoAviso) {
      Hechas.fetch_add(sinAvisar, std::memory_order_relaxed);
      sinAvisar = 0;
    }
  };
  if (Tiradas > TiradasCortas) {
    for (int64_t k = 0; k < Cuantos; ++k) {
      anota(k, CuentaCortes(semilla, Tiradas));
      avisa(Tiradas);
    }
  } else {
    const int64_t porTrozo = std::max<int64_t>(1, BitsPorTrozo / Tiradas);
    std::vector<uint32_t> bits(PalabrasParaContar(porTrozo * Tiradas));
    for (int64_t k = 0; k < Cuantos; k += porTrozo) {
      const int64_t m = std::min(porTrozo, Cuantos - k);
      const auto n = static_cast<int32_t>(m * Tiradas);
      MarcasSV(semilla, n, bits.data());
      if constexpr (!std::is_same_v<AnotaUnos, std::nullptr_t>) {
        if (Tiradas == 1) {
          const size_t palabras = PalabrasDeMarcas(n);
          int32_t cortes = 0;
          for (size_t i = 0; i < palabras; ++i) cortes += std::popcount(bits[i]);
          anotaUnos(m, cortes);
          avisa(n);
          continue;
        }
      }
      for (int64_t i = 0; i < m; ++i)
        anota(k + i, CortesEnMarcas(bits.data(), i * Tiradas, Tiradas));
      avisa(n);
    }
  }
  Hechas.fetch_add(sinAvisar, std::memory_order_relaxed);
}

// The experiments cut into blocks of whole experiments for Hilos workers.
struct CorteExperimentos {
  int Hilos = 0;          // workers to start (0: the caller alone)
  int64_t PorBloque = 1;  // experiments in each block but the last
  size_t Bloques = 0;
};

CorteExperimentos CortaExperimentos(int32_t Tiradas, int64_t Cuantos, int Hilos) {
  const int64_t tiradas = Tiradas * Cuantos;
  CorteExperimentos c;
  c.Hilos = HilosParaTrabajo(tiradas + CosteExperimento * Cuantos, Hilos);
  const int64_t hilos = std::max(c.Hilos, 1);
  const int64_t bloques =
      std::clamp(tiradas / TiradasMinimasPorBloque, hilos, hilos * BloquesPorHilo);
  c.PorBloque = std::max<int64_t>(1, (Cuantos + bloques - 1) / bloques);
  c.Bloques = static_cast<size_t>((Cuantos + c.PorBloque - 1) / c.PorBloque);
  return c;
}

// Long experiments in stretches of throws, so that a few of them still keep every
// worker busy: each block counts its throws, cut at the experiments' ends, and
// adds each part's crossings to its experiment's.
std::vector<int32_t> CortesEnTramos(int64_t Desde, int32_t Tiradas, int64_t Primero,
                                    int32_t Cuantos, int Hilos, const AvisosLote& Avisos,
                                    int* HilosNegados) {
  const int64_t total = int64_t{Tiradas} * Cuantos;
  const int hilos = HilosParaTrabajo(total, Hilos);
  const int64_t h = std::max(hilos, 1);
  const auto bloques =
      static_cast<size_t>(std::clamp(total / TiradasMinimasPorBloque, h, h * BloquesPorHilo));
  std::vector<int32_t> cortes(Cuantos);
  std::atomic<int64_t> hechas{0};
  const int negados = Reparte(
      bloques, hilos,
      [&](size_t j, int) {
        int64_t desde = total * static_cast<int64_t>(j) / static_cast<int64_t>(bloques);
        const int64_t hasta = total * static_cast<int64_t>(j + 1) / static_cast<int64_t>(bloques);
        uint32_t semilla = SemillaAntesDe(Desde + Primero * Tiradas + desde + 1);
        while (desde < hasta) {
          const int64_t k = desde / Tiradas;
          const int64_t fin = std::min({hasta, (k + 1) * Tiradas, desde + TramoAviso});
          const int32_t c = CuentaCortes(semilla, static_cast<int32_t>(fin - desde));
          std::atomic_ref<int32_t>(cortes[static_cast<size_t>(k)])
              .fetch_add(c, std::memory_order_relaxed);
          hechas.fetch_add(fin - desde, std::memory_order_relaxed);
          desde = fin;
        }
      },
      hechas, Avisos);
  if (HilosNegados) *HilosNegados = negados;
  return cortes;
}

}  // namespace

std::vector<int32_t> CortesDeExperimentosDesde(int64_t Desde, int32_t Tiradas, int64_t Primero,
                                               int32_t Cuantos, int Hilos, const AvisosLote& Avisos,
                                               int* HilosNegados) {
  if (Cuantos <= 0) return {};
  if (Tiradas > TiradasCortas)
    return CortesEnTramos(Desde, Tiradas, Primero, Cuantos, Hilos, Avisos, HilosNegados);
  std::vector<int32_t> cortes(Cuantos);
  const CorteExperimentos corte = CortaExperimentos(Tiradas, Cuantos, Hilos);
  std::atomic<int64_t> hechas{0};
  const int negados = Reparte(
      corte.Bloques, corte.Hilos,
      [&](size_t j, int) {
        const int64_t desde = static_cast<int64_t>(j) * corte.PorBloque;
        const int64_t cuantos = std::min<int64_t>(corte.PorBloque, Cuantos - desde);
        int32_t* salida = cortes.data() + desde;
        CuentaExperimentos(
            Desde, Tiradas, Primero + desde, cuantos, hechas,
            [salida](int64_t k, int32_t c) { salida[k] = c; }, nullptr);
      },
      hechas, Avisos);
  if (HilosNegados) *HilosNegados = negados;
  return cortes;
}

std::vector<int32_t> CortesDeExperimentos(int32_t Tiradas, int64_t Primero, int32_t Cuantos,
                                          int Hilos, const AvisosLote& Avisos, int* HilosNegados) {
  return CortesDeExperimentosDesde(0, Tiradas, Primero, Cuantos, Hilos, Avisos, HilosNegados);
}

int RecorreBloquesDesde(int64_t Desde, int32_t Tiradas, int32_t Experimentos, int Hilos,
                        const TandaBloques& Tanda, const AvisosLote& Avisos, int32_t PorTanda) {
  int negados = 0;
  const int64_t porTanda = std::max(PorTanda, 1);
  for (int64_t primero = 0; primero < Experimentos; primero += porTanda) {
    const auto cuantos = static_cast<int32_t>(std::min<int64_t>(porTanda, Experimentos - primero));
    AvisosLote avisos = Avisos;
    if (Avisos.Progreso)
      avisos.Progreso = [&Avisos, antes = primero * Tiradas](int64_t hechas) {
        Avisos.Progreso(antes + hechas);
      };
    int negadosAqui = 0;
    Tanda(primero,
          CortesDeExperimentosDesde(Desde, Tiradas, primero, cuantos, Hilos, avisos, &negadosAqui));
    negados = std::max(negados, negadosAqui);
  }
  return negados;
}

int RecorreBloques(int32_t Tiradas, int32_t Experimentos, int Hilos, const TandaBloques& Tanda,
                   const AvisosLote& Avisos, int32_t PorTanda) {
  return RecorreBloquesDesde(0, Tiradas, Experimentos, Hilos, Tanda, Avisos, PorTanda);
}

FrecuenciaCortes FrecuenciaDeBloquesDesde(int64_t Desde, int32_t Tiradas, int32_t Experimentos,
                                          int Hilos, const AvisosLote& Avisos, int* HilosNegados) {
  FrecuenciaCortes frecuencia;
  if (Experimentos <= 0) return frecuencia;
  if (Tiradas > TiradasFrecuencia) {
    // Few experiments (B * N fits in 32 bits): their crossings kept are no burden.
    const int negados = RecorreBloquesDesde(
        Desde, Tiradas, Experimentos, Hilos,
        [&](int64_t, const std::vector<int32_t>& c) { AnotaCortes(frecuencia, c); }, Avisos);
    if (HilosNegados) *HilosNegados = negados;
    return frecuencia;
  }
  // All the experiments in one spread: each worker counts how many of its
  // experiments had each number of crossings, and the tables add up at the end.
  const CorteExperimentos corte = CortaExperimentos(Tiradas, Experimentos, Hilos);
  std::vector<std::vector<int64_t>> veces(std::max(corte.Hilos, 1));
  std::atomic<int64_t> hechas{0};
  const int negados = Reparte(
      corte.Bloques, corte.Hilos,
      [&](size_t j, int Obrero) {
        // Each worker's table has a cache line to spare at either end, so that no
        // two workers' adds meet on one line.
        std::vector<int64_t>& tabla = veces[Obrero];
        if (tabla.empty()) tabla.assign(int64_t{Tiradas} + 1 + 2 * Holgura, 0);
        int64_t* mias = tabla.data() + Holgura;
        const int64_t desde = static_cast<int64_t>(j) * corte.PorBloque;
        CuentaExperimentos(
            Desde, Tiradas, desde, std::min<int64_t>(corte.PorBloque, Experimentos - desde), hechas,
            [mias](int64_t, int32_t c) { ++mias[c]; },
            [mias](int64_t Cuantos, int32_t Cortes) {
              mias[0] += Cuantos - Cortes;
              mias[1] += Cortes;
            });
      },
      hechas, Avisos);
  for (int32_t c = 0; c <= Tiradas; ++c) {
    int64_t total = 0;
    for (const std::vector<int64_t>& v : veces)
      if (!v.empty()) total += v[Holgura + c];
    if (total > 0) frecuencia[c] = total;
  }
  if (HilosNegados) *HilosNegados = negados;
  return frecuencia;
}

FrecuenciaCortes FrecuenciaDeBloques(int32_t Tiradas, int32_t Experimentos, int Hilos,
                                     const AvisosLote& Avisos, int* HilosNegados) {
  return FrecuenciaDeBloquesDesde(0, Tiradas, Experimentos, Hilos, Avisos, HilosNegados);
}

namespace {

// Experiments of any other needle, each counted whole by CuentaLaboratorio.
std::vector<Hito> ExperimentosDeAguja(int32_t Tiradas, int64_t Primero, int32_t Cuantos, int Hilos,
                                      const LugarBloques& Lugar, const AvisosLote& Avisos,
                                      int* HilosNegados) {
  std::vector<Hito> experimentos(Cuantos);
  const CorteExperimentos corte = CortaExperimentos(Tiradas, Cuantos, Hilos);
  std::atomic<int64_t> hechas{0};
  const MedidasAguja& m = Lugar.Medidas;
  const int negados = Reparte(
      corte.Bloques, corte.Hilos,
      [&](size_t j, int) {
        const int64_t desde = static_cast<int64_t>(j) * corte.PorBloque;
        const int64_t cuantos = std::min<int64_t>(corte.PorBloque, Cuantos - desde);
        uint32_t semilla = SemillaAntesDe(Lugar.Desde + (Primero + desde) * Tiradas + 1);
        int64_t sinAvisar = 0;
        for (int64_t k = desde; k < desde + cuantos; ++k) {
          const RecuentoLaboratorio r =
              CuentaLaboratorio(semilla, Tiradas, m.Longitud, m.Separacion);
          experimentos[k] = {Tiradas, static_cast<int32_t>(r.Cortes), r.Lineas};
          sinAvisar += Tiradas;
          if (sinAvisar >= TramoAviso) {
            hechas.fetch_add(sinAvisar, std::memory_order_relaxed);
            sinAvisar = 0;
          }
        }
        hechas.fetch_add(sinAvisar, std::memory_order_relaxed);
      },
      hechas, Avisos);
  if (HilosNegados) *HilosNegados = negados;
  return experimentos;
}

}  // namespace

int RecorreBloquesAguja(int32_t Tiradas, int32_t Experimentos, int Hilos, const LugarBloques& Lugar,
                        const TandaAguja& Tanda, const AvisosLote& Avisos, int32_t PorTanda) {
  if (Lugar.Medidas.EsLaDeLaSemilla())
    return RecorreBloquesDesde(
        Lugar.Desde, Tiradas, Experimentos, Hilos,
        [&](int64_t Primero, const std::vector<int32_t>& Cortes) {
          std::vector<Hito> experimentos(Cortes.size());
          for (size_t k = 0; k < Cortes.size(); ++k)
            experimentos[k] = {Tiradas, Cortes[k], Cortes[k]};
          Tanda(Primero, experimentos);
        },
        Avisos, PorTanda);
  int negados = 0;
  const int64_t porTanda = std::max(PorTanda, 1);
  for (int64_t primero = 0; primero < Experimentos; primero += porTanda) {
    const auto cuantos = static_cast<int32_t>(std::min<int64_t>(porTanda, Experimentos - primero));
    AvisosLote avisos = Avisos;
    if (Avisos.Progreso)
      avisos.Progreso = [&Avisos, antes = primero * Tiradas](int64_t hechas) {
        Avisos.Progreso(antes + hechas);
      };
    int negadosAqui = 0;
    Tanda(primero,
          ExperimentosDeAguja(Tiradas, primero, cuantos, Hilos, Lugar, avisos, &negadosAqui));
    negados = std::max(negados, negadosAqui);
  }
  return negados;
}

FrecuenciaCortes FrecuenciaDeBloquesAguja(int32_t Tiradas, int32_t Experimentos, int Hilos,
                                          const LugarBloques& Lugar, const AvisosLote& Avisos,
                                          int* HilosNegados) {
  if (Lugar.Medidas.EsLaDeLaSemilla())
    return FrecuenciaDeBloquesDesde(Lugar.Desde, Tiradas, Experimentos, Hilos, Avisos,
                                    HilosNegados);
  FrecuenciaCortes frecuencia;
  const bool larga = Lugar.Medidas.EsLarga();
  const int negados = RecorreBloquesAguja(
      Tiradas, Experimentos, Hilos, Lugar,
      [&](int64_t, const std::vector<Hito>& Experimentos_) {
        for (const Hito& h : Experimentos_) ++frecuencia[larga ? h.Lineas : h.Cortes];
      },
      Avisos);
  if (HilosNegados) *HilosNegados = negados;
  return frecuencia;
}
