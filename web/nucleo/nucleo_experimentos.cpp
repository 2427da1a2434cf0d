// The "Experimentos" page's entry points over the shared statistics.
#include "nucleo_experimentos.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "argumentos.h"
#include "azar.h"
#include "cuentas.h"
#include "dibujos.h"
#include "error.h"
#include "experimentos.h"
#include "frontera.h"
#include "hitos.h"
#include "informe.h"
#include "marcas.h"
#include "veredicto.h"

// Counts repeated experiments in pieces, pools the pieces and turns them into a summary and a
// drawing. Several experiments end in Tabla, counted whole, brought as rows from another object,
// or completed from separate stretches in Parciales. A single experiment goes by Tramos instead,
// which also keep the crossings at the curve's counts. Each counting call jumps to its own place
// in the one sequence of draws, so pieces can be counted in any order and by separate objects.
// Junta refuses to give figures while anything is missing.
struct NucleoExperimentos {
  int32_t Tiradas = 0;
  int32_t Experimentos = 0;
  // From a number of crossings to how many experiments had it: 3 crossings twice and 5 once stand
  // for three experiments.
  FrecuenciaCortes Tabla;
  // With one experiment: the curve's counts, and the stretches of its run counted so far.
  std::vector<int32_t> Hitos;
  // Covers the throws after Desde up to and including Hasta, so 0 to 1000 and 1000 to 2000 meet
  // without sharing a throw. Its crossings are counted from Desde, not from the start of the run.
  struct Tramo {
    int64_t Desde, Hasta;
    std::vector<int32_t> CortesEnHitos;
    int32_t Total;
  };
  std::vector<Tramo> Tramos;
  // Experiments counted in stretches, until all their throws are in: the stretches
  // so far and their crossings.
  struct Parcial {
    std::vector<std::pair<int64_t, int64_t>> Trozos;
    int64_t Hechas = 0;
    int32_t Cortes = 0;
  };
  // Keyed by the experiment's number from 0; an entry goes once its experiment is complete.
  std::map<int64_t, Parcial> Parciales;
  std::set<int64_t> Terminados;  // a few: only experiments longer than a piece go in stretches
};

namespace {

// This part's boundary: the last error's message and the last text given out.
Frontera Borde;

[[noreturn]] void Falla(const std::string& Mensaje) {
  throw ErrorLanzil(Mensaje);
}

// A whole number of throws or experiments from 0 to Maximo, as JavaScript hands it.
int64_t Entero(double v, int64_t Maximo, const char* Que) {
  // Written as a negation so that NaN, which fails both comparisons, is refused as well. The cast
  // below then meets only whole values in range.
  if (!(v >= 0 && v <= static_cast<double>(Maximo)) || std::trunc(v) != v)
    Falla(std::string(Que) + " fuera de medida");
  return static_cast<int64_t>(v);
}

// The experiments' crossings, their table and, with one experiment, the run's
// figures at the curve's counts, once every experiment is in.
struct Completo {
  FrecuenciaCortes Tabla;
  std::vector<Hito> Curva;
};

// With several experiments only Tabla is read, with one only Tramos.
Completo Junta(const NucleoExperimentos& e) {
  Completo c;
  if (e.Experimentos > 1) {
    int64_t hechos = 0;
    for (const auto& [cortes, veces] : e.Tabla) hechos += veces;
    if (hechos != e.Experimentos)
      Falla("Faltan experimentos: " + std::to_string(hechos) + " de " +
            std::to_string(e.Experimentos));
    c.Tabla = e.Tabla;
    return c;
  }
  std::vector<const NucleoExperimentos::Tramo*> tramos;
  for (const auto& t : e.Tramos) tramos.push_back(&t);
  // Stretches may have been noted in any order; pointers are sorted so that the object stays
  // unchanged and no counts are copied.
  std::sort(tramos.begin(), tramos.end(), [](auto* a, auto* b) { return a->Desde < b->Desde; });
  int64_t hasta = 0;
  int32_t antes = 0;
  for (const auto* t : tramos) {
    // After a stretch that ends at 1000, one that starts at 2000 stops here, with throw 1001 named
    // as the first missing.
    if (t->Desde != hasta) Falla("Faltan tiradas desde la " + std::to_string(hasta + 1));
    // The first of the curve's counts above Desde, the same rule by which NucleoCuentaTramo fills
    // its figures, so the two lists pair up one to one.
    const auto primero = std::upper_bound(e.Hitos.begin(), e.Hitos.end(), t->Desde);
    // Crossings of the earlier stretches are added to make the figure run from the first throw:
    // 637 before and 12 in this stretch give 649.
    for (size_t i = 0; i < t->CortesEnHitos.size(); ++i)
      c.Curva.push_back({primero[static_cast<ptrdiff_t>(i)], antes + t->CortesEnHitos[i]});
    antes += t->Total;
    hasta = t->Hasta;
  }
  // Catches a missing end, and also a run with no stretch at all, where throw 1 is the first
  // missing.
  if (hasta != e.Tiradas) Falla("Faltan tiradas desde la " + std::to_string(hasta + 1));
  c.Tabla[antes] = 1;
  return c;
}

int AnchoDibujo(int32_t Ancho) {
  if (Ancho < 320 || Ancho > 4096)
    Falla("Ancho del dibujo fuera de medida: " + std::to_string(Ancho));
  return Ancho;
}

// Used by both the drawing and its height entry point, so the two agree for the same width. The
// multiplication goes before the integer division, which then loses less than a pixel.
int AltoDibujo(const NucleoExperimentos& e, int Ancho) {
  if (e.Experimentos == 1)
    return Ancho >= AnchoLeyendaDentro ? Ancho * AltoCurva / AnchoCurva : AltoCurvaPara(Ancho);
  return Ancho >= AnchoLeyendaDentro ? Ancho * AltoHistograma / AnchoHistograma
                                     : AltoHistogramaPara(Ancho);
}

}  // namespace

extern "C" {

const char* NucleoExperimentosMensaje(void) {
  return Borde.MensajeError.c_str();
}

int32_t NucleoLeeExperimentos(const char* TextoTiradas, int32_t LargoTiradas,
                              const char* TextoExperimentos, int32_t LargoExperimentos,
                              int32_t* Valores) {
  return Borde.Protege([&] {
    const auto texto = [](const char* p, int32_t n) {
      return std::string(p, n > 0 ? static_cast<size_t>(n) : 0);
    };
    const LecturaCuenta n =
        LeeCuenta("El número de tiradas", texto(TextoTiradas, LargoTiradas), 1, TopeTiradas);
    if (!n.Valor) Falla(n.Mensaje);
    const LecturaCuenta b = LeeCuenta("El número de experimentos",
                                      texto(TextoExperimentos, LargoExperimentos), 1, TopeTiradas);
    if (!b.Valor) Falla(b.Mensaje);
    // Each number can be within its own limit while their product is too many throws, so the pair
    // is checked as well.
    if (const auto exceso = DemasiadasTiradas(*n.Valor, *b.Valor)) Falla(*exceso);
    // Written only when both texts are accepted; a refusal leaves the caller's two values alone.
    Valores[0] = *n.Valor;
    Valores[1] = *b.Valor;
  });
}

NucleoExperimentos* NucleoExperimentosNuevos(int32_t Tiradas, int32_t Experimentos) {
  NucleoExperimentos* r = nullptr;
  Borde.Protege([&] {
    if (Tiradas < 1 || Experimentos < 1)
      Falla("Experimentos de " + std::to_string(Tiradas) +
            " tiradas: " + std::to_string(Experimentos));
    if (const auto exceso = DemasiadasTiradas(Tiradas, Experimentos)) Falla(*exceso);
    auto e = std::make_unique<NucleoExperimentos>();
    e->Tiradas = Tiradas;
    e->Experimentos = Experimentos;
    // Only a single experiment has a curve; otherwise Hitos stays empty and NucleoHitosDelTramo
    // gives 0.
    if (Experimentos == 1) e->Hitos = HitosDensos(Tiradas);
    r = e.release();
  });
  return r;
}

void NucleoExperimentosLibera(NucleoExperimentos* E) {
  delete E;
}

int32_t NucleoCuentaExperimentos(NucleoExperimentos* E, double Primero_, int32_t Cuantos) {
  return Borde.Protege([&] {
    // The number of experiments before this batch, so it counts from 0 and may equal the total
    // when Cuantos is 0.
    const int64_t primero = Entero(Primero_, E->Experimentos, "Primer experimento");
    if (Cuantos < 0 || primero + Cuantos > E->Experimentos)
      Falla("Experimentos fuera de medida: " + std::to_string(Cuantos) + " tras " +
            std::to_string(primero));
    // Starting after 2 experiments of 1000 throws means 2000 throws, or 4000 draws, from state 0.
    // The product is in 64 bits because primero is.
    uint32_t semilla = SaltaSemilla(0, 2 * static_cast<uint64_t>(primero * E->Tiradas));
    const int32_t n = E->Tiradas;
    if (n > TiradasCortas) {
      // Long experiments, one count each, a few thousand at a time into the table.
      std::vector<int32_t> tanda;
      tanda.reserve(std::min(Cuantos, 1 << 16));
      for (int32_t k = 0; k < Cuantos; ++k) {
        // The count moves semilla on to the next experiment's first draw, so the order of this
        // loop is the order of the sequence.
        tanda.push_back(CuentaCortesSV(semilla, n));
        // Emptied when full or at the last experiment, so the vector never grows and no remainder
        // is left out.
        if (tanda.size() == tanda.capacity() || k + 1 == Cuantos) {
          AnotaCortes(E->Tabla, tanda);
          tanda.clear();
        }
      }
      return;
    }
    // Short ones from their verdicts' bits, a stretch of whole experiments at a
    // time, into how many had each number of crossings.
    std::vector<int64_t> veces(static_cast<size_t>(n) + 1, 0);
    // Rounded down so that no experiment is split between two pieces, and at least one, for
    // experiments longer than a piece.
    const int64_t porTrozo = std::max<int64_t>(1, BitsPorTrozo / n);
    std::vector<uint32_t> bits(PalabrasParaContar(porTrozo * n));
    for (int64_t k = 0; k < Cuantos; k += porTrozo) {
      const int64_t m = std::min<int64_t>(porTrozo, Cuantos - k);
      const auto tiradas = static_cast<int32_t>(m * n);
      MarcasSV(semilla, tiradas, bits.data());
      // With one throw each, an experiment's result is its bit: of 64 experiments, 40 set bits add
      // 40 to one crossing and 24 to none. Whole words are counted, so the bits of the last word
      // beyond the throws must be zero.
      if (n == 1) {
        int64_t cortes = 0;
        for (size_t i = 0; i < PalabrasDeMarcas(tiradas); ++i) cortes += std::popcount(bits[i]);
        veces[0] += m - cortes;
        veces[1] += cortes;
      } else {
        // Experiments lie end to end without regard to words: with 10 throws each, experiment 3
        // holds bits 30 to 39, across the edge of a 32-bit word.
        for (int64_t i = 0; i < m; ++i) ++veces[CortesEnMarcas(bits.data(), i * n, n)];
      }
    }
    // Numbers of crossings that never came up get no row, which keeps the table and what is handed
    // over small.
    for (int32_t c = 0; c <= n; ++c)
      if (veces[c] > 0) E->Tabla[c] += veces[c];
  });
}

int32_t NucleoFilasExperimentos(const NucleoExperimentos* E) {
  return static_cast<int32_t>(E->Tabla.size());
}

int32_t NucleoSacaFilasExperimentos(NucleoExperimentos* E, int32_t* Cortes, double* Veces,
                                    int32_t Filas) {
  return Borde.Protege([&] {
    // The caller sizes both arrays by NucleoFilasExperimentos; a different figure would mean
    // writing past them or leaving rows out.
    if (Filas != static_cast<int32_t>(E->Tabla.size())) Falla("Filas que no son las de la tabla");
    size_t i = 0;
    for (const auto& [cortes, veces] : E->Tabla) {
      Cortes[i] = cortes;
      Veces[i] = static_cast<double>(veces);
      ++i;
    }
    // Emptied so that the next batch hands over only its own experiments; rows left here would be
    // pooled twice.
    E->Tabla.clear();
  });
}

// Counts those above Desde and up to Hasta: of 10, 20 and 50, the stretch from 10 to 50 has two.
// Callers size CortesEnHitos by it.
int32_t NucleoHitosDelTramo(const NucleoExperimentos* E, double Desde, double Hasta) {
  const auto& h = E->Hitos;
  return static_cast<int32_t>(std::upper_bound(h.begin(), h.end(), Hasta) -
                              std::upper_bound(h.begin(), h.end(), Desde));
}

int32_t NucleoCuentaTramo(const NucleoExperimentos* E, double Desde_, double Hasta_,
                          int32_t* CortesEnHitos, int32_t* Total) {
  return Borde.Protege([&] {
    if (E->Experimentos != 1) Falla("Los tramos son de un solo experimento");
    const int64_t desde = Entero(Desde_, E->Tiradas, "Tramo");
    const int64_t hasta = Entero(Hasta_, E->Tiradas, "Tramo");
    if (hasta <= desde) Falla("Tramo vacío");
    uint32_t semilla = SaltaSemilla(0, 2 * static_cast<uint64_t>(desde));
    int64_t hechas = desde;
    int32_t cortes = 0;
    for (auto h = std::upper_bound(E->Hitos.begin(), E->Hitos.end(), desde);
         h != E->Hitos.end() && *h <= hasta; ++h) {
      // Only the throws since the previous count are made, and cortes carries the sum: for counts
      // 10 and 20 from 0, first 10 throws, then 10 more.
      cortes += CuentaCortesSV(semilla, static_cast<int32_t>(*h - hechas));
      hechas = *h;
      *CortesEnHitos++ = cortes;
    }
    // The throws after the last of the curve's counts, none when Hasta is itself one of them.
    cortes += CuentaCortesSV(semilla, static_cast<int32_t>(hasta - hechas));
    *Total = cortes;
  });
}

int32_t NucleoCuentaTrozo(const NucleoExperimentos* E, double Experimento, double Desde_,
                          double Hasta_, int32_t* Cortes) {
  return Borde.Protege([&] {
    const int64_t k = Entero(Experimento, E->Experimentos - 1, "Experimento");
    const int64_t desde = Entero(Desde_, E->Tiradas, "Trozo");
    const int64_t hasta = Entero(Hasta_, E->Tiradas, "Trozo");
    if (hasta <= desde) Falla("Trozo vacío");
    // For experiment 2 of 1000000 throws, from 250000, the jump is over 2250000 throws, or 4500000
    // draws.
    uint32_t semilla = SaltaSemilla(0, 2 * static_cast<uint64_t>(k * E->Tiradas + desde));
    *Cortes = CuentaCortesSV(semilla, static_cast<int32_t>(hasta - desde));
  });
}

int32_t NucleoAnotaFilasExperimentos(NucleoExperimentos* E, const int32_t* Cortes,
                                     const double* Veces, int32_t Filas) {
  return Borde.Protege([&] {
    if (Filas < 0) Falla("Filas fuera de medida");
    // Starts from what the table already holds, so the limit below applies to all the rows ever
    // added and not just to these.
    int64_t hechos = 0;
    for (const auto& [cortes, veces] : E->Tabla) hechos += veces;
    for (int32_t i = 0; i < Filas; ++i) {
      const int64_t veces = Entero(Veces[i], E->Experimentos, "Experimentos de una fila");
      if (Cortes[i] < 0 || Cortes[i] > E->Tiradas || hechos + veces > E->Experimentos)
        Falla("Fila fuera de medida: " + std::to_string(Cortes[i]) + " cortes");
      hechos += veces;
      if (veces > 0) E->Tabla[Cortes[i]] += veces;
    }
  });
}

int32_t NucleoAnotaTramo(NucleoExperimentos* E, double Desde_, double Hasta_,
                         const int32_t* CortesEnHitos, int32_t Total) {
  return Borde.Protege([&] {
    if (E->Experimentos != 1) Falla("Los tramos son de un solo experimento");
    const int64_t desde = Entero(Desde_, E->Tiradas, "Tramo");
    const int64_t hasta = Entero(Hasta_, E->Tiradas, "Tramo");
    if (hasta <= desde || Total < 0 || Total > hasta - desde) Falla("Tramo fuera de medida");
    // Two stretches overlap when each starts before the other ends; touching ends do not count.
    for (const auto& t : E->Tramos)
      if (t.Desde < hasta && desde < t.Hasta) Falla("Tramo contado dos veces");
    const int32_t n = NucleoHitosDelTramo(E, Desde_, Hasta_);
    // Nothing that a count of the stretch could not have given: the crossings
    // never fall, and between two of the curve's counts they grow by no more than
    // the throws between them.
    auto hito = std::upper_bound(E->Hitos.begin(), E->Hitos.end(), desde);
    int64_t tiradas = desde, cortes = 0;
    for (int32_t i = 0; i < n; ++i, ++hito) {
      // With 6 crossings at 10 throws, the figure at 20 must lie between 6 and 16.
      const int64_t c = CortesEnHitos[i];
      if (c < cortes || c - cortes > *hito - tiradas)
        Falla("Cortes imposibles a las " + std::to_string(*hito) + " tiradas: " + std::to_string(c));
      cortes = c;
      tiradas = *hito;
    }
    if (Total < cortes || Total - cortes > hasta - tiradas) Falla("Tramo fuera de medida");
    // Added after every check, so a refused stretch changes nothing. The figures are copied, and
    // the caller may release its array.
    E->Tramos.push_back(
        {desde, hasta, std::vector<int32_t>(CortesEnHitos, CortesEnHitos + n), Total});
  });
}

int32_t NucleoAnotaTrozo(NucleoExperimentos* E, double Experimento, double Desde_, double Hasta_,
                         int32_t Cortes) {
  return Borde.Protege([&] {
    const int64_t k = Entero(Experimento, E->Experimentos - 1, "Experimento");
    const int64_t desde = Entero(Desde_, E->Tiradas, "Trozo");
    const int64_t hasta = Entero(Hasta_, E->Tiradas, "Trozo");
    if (hasta <= desde || Cortes < 0 || Cortes > hasta - desde) Falla("Trozo fuera de medida");
    // A finished experiment has no entry in Parciales any more, so a repeated stretch of it can be
    // recognised only here.
    if (E->Terminados.count(k)) Falla("Experimento contado dos veces: " + std::to_string(k + 1));
    NucleoExperimentos::Parcial& p = E->Parciales[k];
    for (const auto& [a, b] : p.Trozos)
      if (a < hasta && desde < b) Falla("Trozo contado dos veces");
    p.Trozos.emplace_back(desde, hasta);
    p.Hechas += hasta - desde;
    p.Cortes += Cortes;
    // The stretches do not overlap and lie within the experiment, so a sum equal to Tiradas means
    // that there is no gap, in whatever order they came.
    if (p.Hechas == E->Tiradas) {
      ++E->Tabla[p.Cortes];
      // This ends the life of p, so its crossings are put in the table first.
      E->Parciales.erase(k);
      E->Terminados.insert(k);
    }
  });
}

const char* NucleoTextoExperimentos(const NucleoExperimentos* E) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const Completo c = Junta(*E);
    int64_t cortes = 0;
    // Each row weighs by its experiments: 3 crossings twice and 5 once make 11. The total throws
    // and the cast below rely on the limit that DemasiadasTiradas set at creation.
    for (const auto& [k, veces] : c.Tabla) cortes += k * veces;
    r = Borde.DaTexto(TresLineas({E->Tiradas * E->Experimentos, static_cast<int32_t>(cortes)}) +
                      TextoResumen(ResumeBloques(E->Tiradas, c.Tabla)));
  });
  return r;
}

const char* NucleoSvgExperimentos(const NucleoExperimentos* E, int32_t Ancho) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const int ancho = AnchoDibujo(Ancho), alto = AltoDibujo(*E, ancho);
    const Completo c = Junta(*E);
    r = Borde.DaTexto(
        E->Experimentos == 1
            ? SvgCurva(c.Curva, E->Tiradas, ancho, alto)
            : SvgHistograma(E->Tiradas, c.Tabla, ResumeBloques(E->Tiradas, c.Tabla), ancho, alto));
  });
  return r;
}

int32_t NucleoAltoSvgExperimentos(const NucleoExperimentos* E, int32_t Ancho) {
  int32_t r = 0;
  // Needs only the width and the number of experiments, so the page can have the height before the
  // counting is done; 0 means the width was refused.
  Borde.Protege([&] { r = AltoDibujo(*E, AnchoDibujo(Ancho)); });
  return r;
}

}  // extern "C"
