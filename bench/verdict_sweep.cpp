// The fast verdict's proof by exhaustion: every angle state k2 (2^32 of them, or
// every paso-th) through each path's reach and through the full throw's held dy.
// For each path it reports the largest difference and where it lies, and that
// difference plus the path's rounding of position and sum against the path's
// margin: below it, the path's verdict is the full throw's for every pair.
//
//   verdict_sweep [paso [hilos]] [--ciclo] [--parte K/N]
//
// --ciclo also counts the whole cycle that `lanzil-lote 2147483647` makes on each
// path, with the throws that fell back to the full throw. --parte sweeps only the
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

  // The angle states i * paso, in pieces: each piece's held dy once, then every
  // path's reach beside it.
  const uint64_t todos = ((uint64_t{1} << 32) + paso - 1) / paso;
  const uint64_t primero = todos * parte / partes;
  const uint64_t angulos = todos * (parte + 1) / partes - primero;
  const auto inicio = std::chrono::steady_clock::now();
  std::mutex cerrojo;
  std::vector<Peor> peores(caminos.size());
  EnTrozos(angulos, 1 << 16, hilos, [&](uint64_t desde_, uint64_t hasta_) {
    const uint64_t desde = primero + desde_, hasta = primero + hasta_;
    const size_t n = hasta - desde;
    std::vector<uint32_t> k2(n);
    std::vector<double> dy(n), alcance(n);
    for (size_t i = 0; i < n; ++i) {
      k2[i] = static_cast<uint32_t>((desde + i) * paso);
      dy[i] = AlcanceRetenido(k2[i]);
    }
    std::vector<Peor> propios(caminos.size());
    for (size_t c = 0; c < caminos.size(); ++c) {
      caminos[c]->Alcances(k2.data(), alcance.data(), n);
      for (size_t i = 0; i < n; ++i) propios[c].Junta({std::fabs(alcance[i] - dy[i]), k2[i]});
    }
    std::lock_guard<std::mutex> l(cerrojo);
    for (size_t c = 0; c < caminos.size(); ++c) peores[c].Junta(propios[c]);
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
  }
  return bien ? 0 : 1;
}
