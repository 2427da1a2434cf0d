#include "senales.h"

#include <sys/resource.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr int Huecos = 4;
// Every signal whose default is to end the process and that is no fault: the
// interrupts a user sends (INT, TERM, HUP, QUIT) and the others that a
// program, a timer or a limit may send (USR1, ALRM, XCPU, ...), the real-time
// ones after them. Each ends the tool the same way.
constexpr int Senales[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                           SIGALRM,   SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGXCPU,
#ifdef SIGSTKFLT
                           SIGSTKFLT,
#endif
};

template <typename Haz>
void ParaCadaSenal(const Haz& Haz_) {
  for (int s : Senales) Haz_(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) Haz_(s);
}

// Written before the flag is raised and read only when it is: the handler may run
// on any thread, and lock-free atomics are safe in it.
char Temporales[Huecos][PATH_MAX];
bool TuberiaPorDefecto = false;
std::atomic<bool> Ocupado[Huecos];
std::atomic<int> DescriptorLinea{-1};
// Set once the tool's work is in place: nothing is left to undo, and a signal
// that comes now no longer changes how the run ended.
std::atomic<bool> Acabado{false};

// What a death must not leave: the temporary files and the progress line.
void Deshace() {
  for (int i = 0; i < Huecos; ++i)
    if (Ocupado[i].load()) unlink(Temporales[i]);
  const int linea = DescriptorLinea.load();
  if (linea >= 0) {
    const char borra[] = "\r\033[K";
    [[maybe_unused]] const ssize_t escritos = write(linea, borra, sizeof borra - 1);
  }
}

void AlInterrumpir(int Senal) {
  if (Acabado.load()) return;
  Deshace();
  _exit(128 + Senal);
}

// A fault, ours or a library's (fontconfig out of memory, say): the same undoing,
// then the fault's own death, so that the caller sees what happened. The
// handler is reset on entry and the signal not held, so raising it ends the
// process at once.
constexpr int Fallos[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};

// The main thread's stack: its top, and how deep the limit lets it go. A fault
// just beyond that depth is the stack run out (ulimit -s too small for the
// program), which is told in words and ends with the arguments' code.
uintptr_t CimaPila = 0;
uintptr_t HondoPila = 0;

bool PilaAgotada(const void* Direccion) {
  const auto d = reinterpret_cast<uintptr_t>(Direccion);
  if (!CimaPila || !HondoPila || d >= CimaPila) return false;
  const uintptr_t hondo = CimaPila - d;
  return hondo + (256 << 10) >= HondoPila && hondo <= HondoPila + (1 << 20);
}

void AlFallar(int Senal, siginfo_t* Datos, void*) {
  Deshace();
  if (Senal == SIGSEGV && Datos && PilaAgotada(Datos->si_addr)) {
    const char aviso[] =
        "lanzil-lote: la pila no basta: el límite del sistema (ulimit -s) es demasiado pequeño\n";
    [[maybe_unused]] const ssize_t escritos = write(STDERR_FILENO, aviso, sizeof aviso - 1);
    _exit(2);
  }
  raise(Senal);
}

// The handler's own stack on the main thread, where a fault of a stack run out
// would leave it none.
alignas(16) char PilaDeFallos[64 * 1024];

sigset_t Conjunto() {
  sigset_t c;
  sigemptyset(&c);
  ParaCadaSenal([&c](int s) { sigaddset(&c, s); });
  return c;
}

}  // namespace

void PreparaSenales() {
  struct sigaction accion {};
  accion.sa_handler = AlInterrumpir;
  accion.sa_mask = Conjunto();
  ParaCadaSenal([&accion](int s) {
    // A signal that the caller ignores stays ignored, as with nohup.
    struct sigaction antes {};
    sigaction(s, nullptr, &antes);
    if (antes.sa_handler != SIG_IGN) sigaction(s, &accion, nullptr);
  });
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  struct sigaction tuberia {};
  sigaction(SIGPIPE, &ignora, &tuberia);
  TuberiaPorDefecto = tuberia.sa_handler == SIG_DFL;
  sigaction(SIGXFSZ, &ignora, nullptr);
  // A SIGCHLD that the caller ignores would have the system reap the drawing
  // child unseen, and its end could not be told.
  signal(SIGCHLD, SIG_DFL);

  rlimit limite{};
  if (getrlimit(RLIMIT_STACK, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
    CimaPila = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    HondoPila = limite.rlim_cur;
  }
  stack_t pila{};
  pila.ss_sp = PilaDeFallos;
  pila.ss_size = sizeof PilaDeFallos;
  sigaltstack(&pila, nullptr);
  struct sigaction fallo {};
  fallo.sa_sigaction = AlFallar;
  fallo.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&fallo.sa_mask);
  for (int s : Fallos) sigaction(s, &fallo, nullptr);
}

void SenalesDelHijo() {
  ParaCadaSenal([](int s) {
    struct sigaction antes {};
    sigaction(s, nullptr, &antes);
    if (antes.sa_handler != SIG_IGN) signal(s, SIG_DFL);
  });
  for (int s : Fallos) signal(s, SIG_DFL);
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

bool TuberiaRotaTermina() {
  return TuberiaPorDefecto;
}

void TerminaPorTuberiaRota() {
  signal(SIGPIPE, SIG_DFL);
  sigset_t tuberia;
  sigemptyset(&tuberia);
  sigaddset(&tuberia, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &tuberia, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);
}

int AnotaTemporal(const char* Nombre) {
  if (std::strlen(Nombre) >= PATH_MAX) return -1;
  for (int i = 0; i < Huecos; ++i)
    if (!Ocupado[i].load()) {
      std::strcpy(Temporales[i], Nombre);
      Ocupado[i].store(true);
      return i;
    }
  return -1;
}

void OlvidaTemporal(int Hueco) {
  if (Hueco >= 0 && Hueco < Huecos) Ocupado[Hueco].store(false);
}

void TrabajoHecho() {
  Acabado.store(true);
}

void AnotaLineaDeProgreso(std::FILE* Terminal) {
  DescriptorLinea.store(Terminal ? fileno(Terminal) : -1);
}

SinInterrupciones::SinInterrupciones() {
  const sigset_t c = Conjunto();
  pthread_sigmask(SIG_BLOCK, &c, &Antes);
}

SinInterrupciones::~SinInterrupciones() {
  pthread_sigmask(SIG_SETMASK, &Antes, nullptr);
}
