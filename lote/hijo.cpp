#include "hijo.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <initializer_list>

namespace {

int CodigoSinMemoria = 0;

// Whether a little more memory can still be had: a fault right after an
// allocation failed finds none.
bool QuedaMemoria() {
  constexpr size_t Prueba = 1 << 20;
  void* p = mmap(nullptr, Prueba, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, Prueba);
  return true;
}

void AlFallar(int Senal) {
  if (!QuedaMemoria()) _exit(CodigoSinMemoria);
  signal(Senal, SIG_DFL);
  raise(Senal);
}

}  // namespace

void FallosPorMemoria(int SinMemoria) {
  CodigoSinMemoria = SinMemoria;
  struct sigaction accion {};
  accion.sa_handler = AlFallar;
  accion.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigemptyset(&accion.sa_mask);
  for (int s : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(s, &accion, nullptr);
}
