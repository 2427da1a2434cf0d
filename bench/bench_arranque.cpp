// lanzil-lote's short runs, whose time is the program's start-up: `lanzil-lote
// 1000`, `1000000` and `1000 --curva` beside a minimal C++ program printing
// three lines, each started afresh in turn, round after round, so that the
// machine's load falls on all alike. With LANZIL_LOTE_ANTERIOR naming an earlier
// build, its runs go into the same rounds.
//   bench_arranque [rondas]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Orden {
  std::string Nombre;
  std::vector<std::string> Argumentos;
  std::vector<double> Milisegundos;
};

// Wall time from the start to the end of one run, its output thrown away; a
// negative time when it failed.
double Mide(const std::vector<std::string>& Argumentos) {
  std::vector<char*> argv;
  for (const std::string& a : Argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto inicio = std::chrono::steady_clock::now();
  pid_t hijo;
  int estado = -1;
  const bool empezado = posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ) == 0;
  if (empezado) waitpid(hijo, &estado, 0);
  const std::chrono::duration<double, std::milli> pasado =
      std::chrono::steady_clock::now() - inicio;
  posix_spawn_file_actions_destroy(&acciones);
  return empezado && WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? pasado.count() : -1;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  const std::string curva = "/tmp/lanzil-arranque-" + std::to_string(getpid()) + ".svg";
  std::vector<Orden> ordenes = {{"minimo", {LANZIL_MINIMO}, {}}};
  auto anade = [&](const std::string& Quien, const std::string& Programa) {
    ordenes.push_back({Quien + " 1000", {Programa, "1000"}, {}});
    ordenes.push_back({Quien + " 1000000", {Programa, "1000000"}, {}});
    ordenes.push_back({Quien + " 1000 --curva", {Programa, "1000", "--curva", curva}, {}});
  };
  anade("lanzil-lote", LANZIL_LOTE_PROGRAMA);
  if (const char* anterior = std::getenv("LANZIL_LOTE_ANTERIOR")) anade("anterior", anterior);

  for (Orden& o : ordenes) Mide(o.Argumentos);  // the files into the page cache
  for (int r = 0; r < rondas; ++r)
    for (Orden& o : ordenes) {
      const double ms = Mide(o.Argumentos);
      if (ms < 0) {
        std::fprintf(stderr, "%s failed\n", o.Nombre.c_str());
        return 1;
      }
      o.Milisegundos.push_back(ms);
    }
  std::remove(curva.c_str());

  const double base = Mediana(ordenes[0].Milisegundos);
  std::printf("%d rounds, medians; the goal for lanzil-lote 1000 is 2x the minimal program\n",
              rondas);
  std::printf("%-28s %10s %10s\n", "", "ms", "x minimo");
  for (const Orden& o : ordenes) {
    const double m = Mediana(o.Milisegundos);
    std::printf("%-28s %10.3f %10.2f\n", o.Nombre.c_str(), m, m / base);
  }
  return 0;
}
