// The fast verdict's proof by exhaustion: every angle state k2 (2^32 of them, or
// every paso-th) through each path's reach and through the full throw's held dy.
// For each path it reports the largest difference and where it lies, and that
// difference plus the path's rounding of position and sum against the path's
// margin: below it, the path's verdict is the full throw's for every pair.
//
// The laboratory's paths likewise, for a table of needles and floors: first the
// bound that their margins rest on for every pair, the largest |rho - h| (the
// seed's approximate reach against its held one), against each path's
// CotaAlcance; then, for each pair of the table, the largest |R rho - dy/D|
// against the dy that the exact throw holds for that pair, beside the budget's
// part for it, and with the budget's rest against the pair's margin.
//
//   verdict_sweep [paso [hilos]] [--ciclo] [--parte K/N]
//
// --ciclo also counts the whole cycle that `lanzil-lote 2147483647` makes on each
// path, with the throws that fell back to the full throw, the seed's needle and
// each pair of the table on every path worth taking for it. --parte sweeps only the
// K-th of N equal parts of the angle states (K from 0), so that N processes can
// share the sweep where there are no threads (WebAssembly under node); the
// largest difference over the parts is the whole sweep's. Exits with 1 when a
// bound reaches its margin or two paths count differently.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "azar.h"
#include "laboratorio.h"
#include "laboratorio_rapido.h"
#include "tirada.h"
#include "veredicto.h"

namespace {

struct Peor {
  double Diferencia = 0;
  uint32_t K2 = 0;
  void Junta(const Peor& o) {
    if (o.Diferencia > Diferencia || (o.Diferencia == Diferencia && o.K2 < K2)) *this = o;
  }
};

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// Hands out [0, total) in pieces of Trozo to hilos threads.
template <class F>
void EnTrozos(uint64_t total, uint64_t Trozo, unsigned hilos, F&& hazTrozo) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // WebAssembly built without threads: every piece in this one.
  (void)hilos;
  for (uint64_t b = 0; b < total; b += Trozo) hazTrozo(b, std::min(total, b + Trozo));
#else
  std::atomic<uint64_t> siguiente{0};
  std::vector<std::thread> trabajo;
  for (unsigned h = 0; h < hilos; ++h)
    trabajo.emplace_back([&] {
      IniciaAritmetica();  // the control word belongs to each thread
      for (uint64_t b; (b = siguiente.fetch_add(Trozo)) < total;)
        hazTrozo(b, std::min(total, b + Trozo));
    });
  for (auto& t : trabajo) t.join();
#endif
}

std::string Potencia(double x) {
  char s[32];
  std::snprintf(s, sizeof s, "2^%.2f", std::log2(x));
  return s;
}

struct Par {
  const char* Nombre;
  Real6 L, D;
};

Real6 R6(Extended x) {
  return GuardaReal6(x);
}

// The table of needles and floors: the seed's, a classroom's matches, long and very
// long, a spacing far wider than the needle, decimals, a needle ten thousand
// spacings long and the longest over the narrowest floor.
const std::vector<Par>& Pares() {
  static const std::vector<Par> pares = {
      {"1/1", UnoReal6, UnoReal6},
      {"31/40", R6(31), R6(40)},
      {"3/2", R6(3), R6(2)},
      {"7/1", R6(7), R6(1)},
      {"2,5/3", R6(2.5), R6(3)},
      {"1/1000000", R6(1), R6(1000000)},
      {"0,31/0,4", R6(Extended(31) / Extended(100)), R6(Extended(4) / Extended(10))},
      {"1,7/0,3", R6(Extended(17) / Extended(10)), R6(Extended(3) / Extended(10))},
      {"1000/0,1", R6(1000), R6(Extended(1) / Extended(10))},
      {"1000000/0,001", R6(1000000), R6(Extended(1) / Extended(1000))},
  };
  return pares;
}

// The unit's sine S of the held theta for the angle state k2, as the throw takes it
// (steps 2 to 4 of TiraDe; checked against it below): the held reach for a needle
// of length L is hold(S L), the seed's hold(S).
Extended SenoRetenido(uint32_t k2) {
  const Real6 deg = AleatorioDe(AzarDe(k2), CeroReal6, CotaAngulo);
  const Real6 theta =
      GuardaReal6(((LeeReal6(deg) * Extended(FactorGrados)) * PiExtended) * UnoEntre360);
  return Seno(LeeReal6(theta));
}

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  bool ciclo = false;
  uint64_t parte = 0, partes = 1;
  bool malParte = false;
  std::vector<const char*> numeros;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ciclo") == 0) {
      ciclo = true;
    } else if (std::strcmp(argv[i], "--parte") == 0 && i + 1 < argc) {
      char* fin = nullptr;
      parte = std::strtoull(argv[++i], &fin, 10);
      partes = *fin == '/' ? std::strtoull(fin + 1, &fin, 10) : 0;
      malParte = *fin != 0 || partes == 0 || parte >= partes;
    } else {
      numeros.push_back(argv[i]);
    }
  }
  const uint64_t paso = numeros.size() > 0 ? std::strtoull(numeros[0], nullptr, 10) : 1;
  const unsigned hilos = numeros.size() > 1
                             ? static_cast<unsigned>(std::strtoul(numeros[1], nullptr, 10))
                             : std::max(1u, std::thread::hardware_concurrency());
  if (paso == 0 || hilos == 0 || numeros.size() > 2 || malParte) {
    std::fprintf(stderr, "uso: verdict_sweep [paso [hilos]] [--ciclo] [--parte K/N]\n");
    return 2;
  }

  std::vector<const CaminoVeredicto*> caminos;
  for (const CaminoVeredicto* c : CaminosVeredicto()) {
    if (c->Disponible())
      caminos.push_back(c);
    else
      std::printf("%s: not on this processor\n", c->Nombre);
  }
  std::vector<const CaminoLaboratorio*> laboratorio;
  for (const CaminoLaboratorio* c : CaminosLaboratorio())
    if (c->Disponible()) laboratorio.push_back(c);
  const std::vector<Par>& pares = Pares();
  // For each laboratory path: rho's bound, then one for each pair.
  const size_t porCamino = 1 + pares.size();
  std::vector<AgujaRapida> agujas;
  for (const CaminoLaboratorio* c : laboratorio)
    for (const Par& p : pares) agujas.push_back(PreparaAguja(*c, p.L, p.D));
  const AgujaRapida unidad = PreparaAguja(*CaminosLaboratorio()[0], UnoReal6, UnoReal6);

  // The angle states i * paso, in pieces: each piece's held dy once, then every
  // path's reach beside it.
  const uint64_t todos = ((uint64_t{1} << 32) + paso - 1) / paso;
  const uint64_t primero = todos * parte / partes;
  const uint64_t angulos = todos * (parte + 1) / partes - primero;
  const auto inicio = std::chrono::steady_clock::now();
  std::mutex cerrojo;
  std::vector<Peor> peores(caminos.size()), peoresLab(laboratorio.size() * porCamino);
  std::atomic<bool> comprobado{true};
  EnTrozos(angulos, 1 << 16, hilos, [&](uint64_t desde_, uint64_t hasta_) {
    const uint64_t desde = primero + desde_, hasta = primero + hasta_;
    const size_t n = hasta - desde;
    std::vector<uint32_t> k2(n);
    std::vector<Extended> seno(n);
    std::vector<double> dy(n), alcance(n), dyPar(n);
    for (size_t i = 0; i < n; ++i) {
      k2[i] = static_cast<uint32_t>((desde + i) * paso);
      seno[i] = SenoRetenido(k2[i]);
      dy[i] = DobleDeReal6(GuardaReal6(seno[i]));
    }
    // The throw's own held reach, at the chunk's first angle state.
    if (dy[0] != AlcanceRetenido(k2[0])) comprobado = false;
    std::vector<Peor> propios(caminos.size()), propiosLab(peoresLab.size());
    for (size_t c = 0; c < caminos.size(); ++c) {
      caminos[c]->Alcances(k2.data(), alcance.data(), n);
      for (size_t i = 0; i < n; ++i) propios[c].Junta({std::fabs(alcance[i] - dy[i]), k2[i]});
    }
    for (size_t c = 0; c < laboratorio.size(); ++c) {
      // rho itself: the path's reach for L/D = 1.
      laboratorio[c]->Alcances(k2.data(), alcance.data(), n, unidad);
      for (size_t i = 0; i < n; ++i)
        propiosLab[c * porCamino].Junta({std::fabs(alcance[i] - dy[i]), k2[i]});
    }
    for (size_t p = 0; p < pares.size(); ++p) {
      const Extended L = LeeReal6(pares[p].L);
      const double D = DobleDeReal6(pares[p].D);
      for (size_t i = 0; i < n; ++i) dyPar[i] = DobleDeReal6(GuardaReal6(seno[i] * L)) / D;
      if (GuardaReal6(seno[0] * L) != TiraDe(AzarDe(0), AzarDe(k2[0]), pares[p].L, pares[p].D).Dy)
        comprobado = false;
      for (size_t c = 0; c < laboratorio.size(); ++c) {
        laboratorio[c]->Alcances(k2.data(), alcance.data(), n, agujas[c * pares.size() + p]);
        for (size_t i = 0; i < n; ++i)
          propiosLab[c * porCamino + 1 + p].Junta({std::fabs(alcance[i] - dyPar[i]), k2[i]});
      }
    }
    std::lock_guard<std::mutex> l(cerrojo);
    for (size_t c = 0; c < caminos.size(); ++c) peores[c].Junta(propios[c]);
    for (size_t c = 0; c < peoresLab.size(); ++c) peoresLab[c].Junta(propiosLab[c]);
  });
  std::printf("angle states: %llu (every %llu-th", static_cast<unsigned long long>(angulos),
              static_cast<unsigned long long>(paso));
  if (partes > 1)
    std::printf("; part %llu of %llu", static_cast<unsigned long long>(parte),
                static_cast<unsigned long long>(partes));
  std::printf("), %u threads, %.1f s\n", hilos, Segundos(inicio));

  bool bien = true;
  for (size_t c = 0; c < caminos.size(); ++c) {
    const CaminoVeredicto& camino = *caminos[c];
    const double cota = peores[c].Diferencia + camino.Redondeo;
    const bool dentro = cota < camino.Margen;
    bien = bien && dentro;
    std::printf(
        "%s: largest |reach - dy| %.3e (%s) at k2 = %08X; with rounding %.3e, margin %.3e (%s): "
        "%.3f of it%s\n",
        camino.Nombre, peores[c].Diferencia, Potencia(peores[c].Diferencia).c_str(), peores[c].K2,
        cota, camino.Margen, Potencia(camino.Margen).c_str(), cota / camino.Margen,
        dentro ? "" : "  NOT WITHIN THE MARGIN");
  }

  if (!comprobado) {
    std::printf("the sweep's held reach is not the throw's\n");
    bien = false;
  }

  std::printf("\nlaboratory: the bound its margins rest on, |rho - h|\n");
  for (size_t c = 0; c < laboratorio.size(); ++c) {
    const CaminoLaboratorio& camino = *laboratorio[c];
    const Peor& p = peoresLab[c * porCamino];
    const bool dentro = p.Diferencia <= camino.CotaAlcance;
    bien = bien && dentro;
    std::printf("%s: largest |rho - h| %.4e (%s) at k2 = %08X, CotaAlcance %.4e%s\n", camino.Nombre,
                p.Diferencia, Potencia(p.Diferencia).c_str(), p.K2, camino.CotaAlcance,
                dentro ? "" : "  ABOVE ITS BOUND");
  }
  std::printf(
      "\nlaboratory, each pair L/D (R = L/D): the largest |R rho - dy/D| measured, the "
      "budget's bound for it, with the rest against the margin\n");
  for (size_t c = 0; c < laboratorio.size(); ++c) {
    const CaminoLaboratorio& camino = *laboratorio[c];
    for (size_t p = 0; p < pares.size(); ++p) {
      const Par& par = pares[p];
      const AgujaRapida& aguja = agujas[c * pares.size() + p];
      const PartesPresupuesto partes = PartesDelPresupuesto(camino, par.L, par.D);
      // dy/D rounded to double adds up to 2^-53 of R to the measure.
      const double medido =
          peoresLab[c * porCamino + 1 + p].Diferencia * (1 + 0x1p-52) + aguja.Razon * 0x1p-52;
      const double conResto = medido + partes.Resto;
      const bool dentro = medido <= partes.Alcance && conResto < aguja.Margen;
      bien = bien && dentro;
      const bool sirve = SirveParaAguja(camino, par.L, par.D);
      std::printf(
          "%s %s: |R rho - dy/D| %.3e (%s) at k2 = %08X, bound %.3e (%.2f of it); with the "
          "rest %.3e, margin %s: %.3f of it; %s%s\n",
          camino.Nombre, par.Nombre, medido, Potencia(medido).c_str(),
          peoresLab[c * porCamino + 1 + p].K2, partes.Alcance, medido / partes.Alcance, conResto,
          Potencia(aguja.Margen).c_str(), conResto / aguja.Margen,
          sirve ? "taken" : "not worth it: a wider path or the exact throw",
          dentro ? "" : "  NOT WITHIN ITS BOUND");
    }
  }

  if (ciclo) {
    // The throws 1 to 2^31 - 1, in pieces that start at their own generator state.
    constexpr uint64_t Tiradas = 2147483647;
    int64_t primeros = -1;
    for (const CaminoVeredicto* camino : caminos) {
      const auto desde = std::chrono::steady_clock::now();
      std::atomic<int64_t> cortes{0}, dudosas{0};
      EnTrozos(Tiradas, 1 << 24, hilos, [&](uint64_t a, uint64_t b) {
        uint32_t s = SaltaSemilla(0, 2 * a);
        int64_t d = 0;
        cortes += camino->Cuenta(s, static_cast<int32_t>(b - a), d);
        dudosas += d;
      });
      std::printf("cycle on %s: %llu throws, %lld crossings, %lld made in full, %.2f s\n",
                  camino->Nombre, static_cast<unsigned long long>(Tiradas),
                  static_cast<long long>(cortes.load()), static_cast<long long>(dudosas.load()),
                  Segundos(desde));
      if (primeros >= 0 && cortes != primeros) bien = false;
      primeros = cortes;
    }

    // The laboratory's pairs, each on every path worth taking for it (the exact
    // throw where none is), and the paths against each other.
    for (const Par& par : pares) {
      bool alguno = false;
      CuentaRapida primera;
      auto cuenta = [&](const char* Nombre, auto&& Cuenta) {
        const auto desde = std::chrono::steady_clock::now();
        std::atomic<int64_t> cortes{0}, lineas{0}, dudosas{0};
        EnTrozos(Tiradas, 1 << 24, hilos, [&](uint64_t a, uint64_t b) {
          uint32_t s = SaltaSemilla(0, 2 * a);
          int64_t d = 0;
          const CuentaRapida r = Cuenta(s, static_cast<int32_t>(b - a), d);
          cortes += r.Cortes;
          lineas += r.Lineas;
          dudosas += d;
        });
        std::printf("cycle of %s on %s: %lld crossings, %lld lines, %lld made in full, %.2f s\n",
                    par.Nombre, Nombre, static_cast<long long>(cortes.load()),
                    static_cast<long long>(lineas.load()), static_cast<long long>(dudosas.load()),
                    Segundos(desde));
        const CuentaRapida r{cortes.load(), lineas.load()};
        if (alguno && (r.Cortes != primera.Cortes || r.Lineas != primera.Lineas)) bien = false;
        primera = r;
        alguno = true;
      };
      for (const CaminoLaboratorio* camino : laboratorio) {
        if (!SirveParaAguja(*camino, par.L, par.D)) continue;
        const AgujaRapida aguja = PreparaAguja(*camino, par.L, par.D);
        cuenta(camino->Nombre,
               [&](uint32_t& s, int32_t n, int64_t& d) { return camino->Cuenta(s, n, aguja, d); });
      }
      if (!alguno)
        cuenta("the exact throw", [&](uint32_t& s, int32_t n, int64_t& d) {
          return CuentaExacta(s, n, PreparaAguja(*laboratorio[0], par.L, par.D), d);
        });
    }
  }
  return bien ? 0 : 1;
}
