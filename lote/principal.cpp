// lanzil-lote: the batch page's throws from start-up, from the command line and
// on every core.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bloques.h"
#include "causas.h"
#include "destino.h"
#include "extended.h"
#include "formato.h"
#include "hijo.h"
#include "hitos.h"
#include "informe.h"
#include "modulo_dibujo.h"
#include "opciones.h"
#include "progreso.h"
#include "recorrido.h"
#include "salida.h"
#include "senales.h"
#include "visible.h"

namespace {

void Escribe(std::FILE* Salida, const std::string& Texto) {
  std::fwrite(Texto.data(), 1, Texto.size(), Salida);
  std::fflush(Salida);
}

// The messages quote what the user typed, bytes that need not be text: shown
// visibly, whichever message holds them.
void Avisa(const std::string& Mensaje) {
  Escribe(stderr, "lanzil-lote: " + TextoVisible(Mensaje) + "\n");
}

int FallaArgumentos(const std::string& Mensaje) {
  Escribe(stderr, "lanzil-lote: " + TextoVisible(Mensaje) +
                      "\nPrueba «lanzil-lote --help» para ver el uso.\n");
  return SalidaArgumentos;
}

std::string NoSePuedeEscribir(const std::string& Nombre, const std::string& Causa) {
  return "No se puede escribir el fichero de la curva «" + Nombre + "»: " + Causa;
}

// The cores this process may run on (taskset, cgroups' cpusets), one worker each.
int Nucleos() {
  cpu_set_t permitidos;
  if (sched_getaffinity(0, sizeof permitidos, &permitidos) == 0)
    return std::max(1, CPU_COUNT(&permitidos));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Standard output, written whole or reported once, with the exit code of its own.
class SalidaEstandar {
 public:
  explicit SalidaEstandar(bool Abierta) : Fallo(Abierta ? 0 : EBADF) {}
  void Escribe(std::string_view Texto) {
    if (!Fallo) Fallo = EscribeSalida(Texto);
  }
  // Once a write has failed nothing more is written: what follows need not be made.
  bool Fallida() const { return Fallo != 0; }
  int Termina() const {
    if (!Fallo) return 0;
    if (Fallo == EPIPE && TuberiaRotaTermina()) TerminaPorTuberiaRota();
    Avisa("No se puede escribir en la salida estándar: " + CausaDe(Fallo));
    return SalidaEstandarPerdida;
  }

 private:
  int Fallo;
};

int Publica(bool Abierta, const std::string& Texto) {
  SalidaEstandar salida(Abierta);
  salida.Escribe(Texto);
  return salida.Termina();
}

// The drawing module, loaded and its application made before any throw, so that
// nothing about it can fail after the run; its application ends with the tool.
class Dibujante {
 public:
  // The cause when it cannot be loaded.
  std::optional<std::string> Prepara(const char* Programa) {
    const CargaDibujo carga = CargaModuloDibujo();
    if (!carga.Interfaz) return carga.Fallo;
    Interfaz = carga.Interfaz;
    Interfaz->Prepara(Programa);
    return std::nullopt;
  }
  ~Dibujante() {
    if (Interfaz) Interfaz->Termina();
  }
  // After an allocation failure thrown through Qt's frames, which free nothing
  // on the way, the module's state is unknown: it is left as it is, not ended.
  void Abandona() { Interfaz = nullptr; }
  const InterfazDibujo* operator->() const { return Interfaz; }

 private:
  const InterfazDibujo* Interfaz = nullptr;
};

void AvisaHilosNegados(int Negados) {
  if (Negados > 0)
    Avisa("el sistema no dejó crear " + std::to_string(Negados) +
          " hilos; las cifras no cambian, pero la cuenta tardó más");
}

// A picture drawn in memory and then handed whole to its file; false, with the
// message given, when it could not be written. It comes after the figures,
// which are out by then whatever happens to the drawing: a library that runs
// out of memory or even crashes leaves no temporary file of ours (an unnamed
// one goes with the process; a named one, with the handler of senales.h).
using Dibujo = std::function<ResultadoDibujo(std::string& Datos, FormatoCurva Formato)>;

constexpr const char* NoSeDibujo = "no se pudo dibujar";
constexpr const char* SinHilos =
    "no se pudo dibujar: el sistema no deja crear el hilo que necesita el dibujo (ulimit -u)";
constexpr const char* SinMemoria = "no hay memoria bastante para dibujarla";

// Drawn here, where no child could be made: an allocation failure that reaches
// us is told; one that Qt cannot pass on ends the process (nothing of ours is
// left, but the message is the run-time's).
std::optional<std::string> DibujaAqui(Dibujante& Modulo, const Dibujo& Dibuja, FormatoCurva Formato,
                                      std::string& Datos) {
  try {
    switch (Dibuja(Datos, Formato)) {
      case ResultadoDibujo::Hecho:
        return std::nullopt;
      case ResultadoDibujo::SinHilos:
        return SinHilos;
      case ResultadoDibujo::SinMemoria:
        throw std::bad_alloc();
      case ResultadoDibujo::Fallo:
        break;
    }
    return NoSeDibujo;
  } catch (const std::bad_alloc&) {
    Modulo.Abandona();
    std::string().swap(Datos);
    return SinMemoria;
  }
}

// The exit codes of the child that draws.
constexpr int HijoSinDibujo = 3;
constexpr int HijoSinMemoria = 4;
constexpr int HijoSinHilos = 5;
// How long the child may stay silent: far longer than any picture takes, so
// that only a child that hangs is given up.
constexpr int EsperaHijo = 120000;  // ms

[[noreturn]] void TerminaHijo(int Codigo) {
  _exit(Codigo);
}

// Drawn in a child process, which hands the picture back through a pipe: Qt
// ends the process on an allocation failure that it cannot pass on (it throws
// through frames built without exceptions), and a library may crash (fontconfig
// out of memory); either takes only the child, and the tool tells what happened.
std::optional<std::string> DibujaAparte(Dibujante& Modulo, const Dibujo& Dibuja,
                                        FormatoCurva Formato, std::string& Datos) {
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return DibujaAqui(Modulo, Dibuja, Formato, Datos);
  std::fflush(nullptr);
  const pid_t hijo = fork();
  if (hijo < 0) {
    close(tubo[0]);
    close(tubo[1]);
    return DibujaAqui(Modulo, Dibuja, Formato, Datos);
  }
  if (hijo == 0) {
    close(tubo[0]);
    SenalesDelHijo();
    std::set_terminate([] {
      try {
        if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
      } catch (const std::bad_alloc&) {
        TerminaHijo(HijoSinMemoria);
      } catch (...) {
      }
      std::abort();
    });
    FallosPorMemoria(HijoSinMemoria);
    // The child says what happened by its exit code alone: what the libraries
    // print on the way (fontconfig's hundreds of lines when memory is short, Qt's
    // notes on threads it could not make) is not the user's to read.
    if (const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC); nulo >= 0) dup2(nulo, STDERR_FILENO);
    std::string datos;
    ResultadoDibujo r = ResultadoDibujo::Fallo;
    try {
      r = Dibuja(datos, Formato);
    } catch (const std::bad_alloc&) {
      TerminaHijo(HijoSinMemoria);
    }
    if (r == ResultadoDibujo::SinMemoria) TerminaHijo(HijoSinMemoria);
    if (r == ResultadoDibujo::SinHilos) TerminaHijo(HijoSinHilos);
    if (r != ResultadoDibujo::Hecho) TerminaHijo(HijoSinDibujo);
    for (size_t escrito = 0; escrito < datos.size();) {
      const ssize_t n = write(tubo[1], datos.data() + escrito, datos.size() - escrito);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) TerminaHijo(HijoSinDibujo);
      escrito += static_cast<size_t>(n);
    }
    TerminaHijo(0);
  }
  close(tubo[1]);
  // The picture counts only when the child both sent it whole and ended well.
  bool leido = true, memoria = true;
  // Not on the stack, which a small stack limit (ulimit -s 64) would not hold.
  static char trozo[65536];
  bool callado = false;
  for (;;) {
    pollfd espera{tubo[0], POLLIN, 0};
    const int listo = poll(&espera, 1, EsperaHijo);
    if (listo < 0 && errno == EINTR) continue;
    if (listo == 0) {
      callado = true;
      leido = false;
      break;
    }
    const ssize_t n = read(tubo[0], trozo, sizeof trozo);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) leido = false;
    if (n <= 0) break;
    try {
      Datos.append(trozo, static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      memoria = false;
      break;
    }
  }
  close(tubo[0]);
  if (!leido || !memoria) kill(hijo, SIGKILL);
  int estado = 0;
  pid_t esperado;
  while ((esperado = waitpid(hijo, &estado, 0)) < 0 && errno == EINTR) {
  }
  if (esperado == hijo && leido && memoria && WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
    return std::nullopt;
  std::string().swap(Datos);
  if (!memoria) return SinMemoria;
  if (callado)
    return "no se pudo dibujar: el dibujo no acabó en " + std::to_string(EsperaHijo / 1000) + " s";
  if (esperado != hijo || !leido) return NoSeDibujo;
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == HijoSinMemoria) return SinMemoria;
  // The child took a place of the process limit that the drawing's thread needs:
  // with the child gone, drawn here.
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == HijoSinHilos)
    return DibujaAqui(Modulo, Dibuja, Formato, Datos);
  if (WIFSIGNALED(estado))
    return "el dibujo acabó con la señal " + std::to_string(WTERMSIG(estado)) +
           (WTERMSIG(estado) == SIGKILL ? " (quizá por falta de memoria)" : "");
  return NoSeDibujo;
}

bool GuardaCurva(const std::string& Nombre, DestinoFichero& Destino, Dibujante& Modulo,
                 const Dibujo& Dibuja) {
  std::string datos;
  std::optional<std::string> causa = DibujaAparte(Modulo, Dibuja, Destino.FormatoFinal(), datos);
  if (!causa) causa = Destino.Guarda(datos);
  if (causa) Avisa(NoSePuedeEscribir(Nombre, *causa));
  return !causa;
}

// Experiments whose crossings the first count keeps for the rows; with more, the
// rows are counted again as they are written, which costs little beside writing
// them, so that memory does not grow with their number.
constexpr int32_t ExperimentosGuardados = 1 << 16;
// Rows made into text at once, and experiments counted at once for the rows.
constexpr size_t FilasPorEscritura = 4096;
constexpr int32_t ExperimentosPorTandaDeFilas = 1 << 16;

// The rows of the experiments from Primero on, a slice at a time, so that no more
// than a slice's text is held; none after a failed write.
void EscribeFilas(SalidaEstandar& Salida, int32_t Tiradas, int64_t Primero,
                  const std::vector<int32_t>& Cortes) {
  std::vector<int32_t> trozo;
  for (size_t k = 0; k < Cortes.size() && !Salida.Fallida(); k += FilasPorEscritura) {
    trozo.assign(
        Cortes.begin() + static_cast<ptrdiff_t>(k),
        Cortes.begin() + static_cast<ptrdiff_t>(std::min(Cortes.size(), k + FilasPorEscritura)));
    Salida.Escribe(FilasCsvBloques(Tiradas, Primero + static_cast<int64_t>(k), trozo));
  }
}

// The same for any other needle, each experiment's figures whole.
void EscribeFilasAguja(SalidaEstandar& Salida, int64_t Primero,
                       const std::vector<Hito>& Experimentos, const MedidasAguja& Medidas) {
  std::vector<Hito> trozo;
  for (size_t k = 0; k < Experimentos.size() && !Salida.Fallida(); k += FilasPorEscritura) {
    trozo.assign(Experimentos.begin() + static_cast<ptrdiff_t>(k),
                 Experimentos.begin() +
                     static_cast<ptrdiff_t>(std::min(Experimentos.size(), k + FilasPorEscritura)));
    Salida.Escribe(FilasCsvBloques(Primero + static_cast<int64_t>(k), trozo, Medidas));
  }
}

// Thrown out of a stretch's rows once the output is lost: no more are counted.
struct SalidaPerdida {};

// B experiments of N throws: the three lines of all their throws, their figures, and
// with --csv one row each.
int EjecutaBloques(const OpcionesLote& o, int Hilos, DestinoFichero& Destino, Dibujante& Dibujo) {
  BarraProgreso barra(stderr, int64_t{o.Tiradas} * o.Bloques);
  AnotaLineaDeProgreso(barra.Terminal());
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  const MedidasAguja& m = o.Medidas;
  const LugarBloques lugar{o.Desde, m};
  const bool guarda = o.Csv && o.Bloques <= ExperimentosGuardados;
  FrecuenciaCortes frecuencia;
  std::vector<int32_t> guardados;
  std::vector<Hito> guardadosAguja;
  int negados = 0;
  int32_t cortes = 0;
  int64_t lineas = 0;
  if (!m.EsLaDeLaSemilla()) {
    // Another needle: each experiment's crossings and lines, its count for the table.
    std::vector<int64_t> claves;
    negados = RecorreBloquesAguja(
        o.Tiradas, o.Bloques, Hilos, lugar,
        [&](int64_t, const std::vector<Hito>& tanda) {
          claves.clear();
          for (const Hito& h : tanda) {
            claves.push_back(LineasDeLaEstimacion(h, m));
            cortes += h.Cortes;
            lineas += h.Lineas;
          }
          AnotaLineas(frecuencia, claves);
          if (guarda) guardadosAguja = tanda;
        },
        avisos);
  } else if (guarda) {
    negados = RecorreBloquesDesde(
        o.Desde, o.Tiradas, o.Bloques, Hilos,
        [&](int64_t, const std::vector<int32_t>& tanda) {
          AnotaCortes(frecuencia, tanda);
          guardados = tanda;
        },
        avisos);
  } else {
    // How many experiments had each count is all the figures need.
    frecuencia = FrecuenciaDeBloquesDesde(o.Desde, o.Tiradas, o.Bloques, Hilos, avisos, &negados);
  }
  if (m.EsLaDeLaSemilla()) {
    for (const auto& [c, veces] : frecuencia) cortes += static_cast<int32_t>(c * veces);
    lineas = cortes;
  }
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(negados);
  const ResumenBloques resumen = ResumeBloques(o.Tiradas, frecuencia, m);

  SalidaEstandar salida(true);
  salida.Escribe(TresLineas({o.Tiradas * o.Bloques, cortes, lineas}, m) + TextoResumen(resumen));
  if (o.Csv && !salida.Fallida()) {
    salida.Escribe(CabeceraCsvBloques(m));
    if (guarda) {
      if (m.EsLaDeLaSemilla())
        EscribeFilas(salida, o.Tiradas, 0, guardados);
      else
        EscribeFilasAguja(salida, 0, guardadosAguja, m);
    } else {
      // Counted again, a stretch at a time, each written as it is made.
      try {
        if (m.EsLaDeLaSemilla())
          RecorreBloquesDesde(
              o.Desde, o.Tiradas, o.Bloques, Hilos,
              [&](int64_t primero, const std::vector<int32_t>& tanda) {
                if (salida.Fallida()) throw SalidaPerdida{};
                EscribeFilas(salida, o.Tiradas, primero, tanda);
              },
              {}, ExperimentosPorTandaDeFilas);
        else
          RecorreBloquesAguja(
              o.Tiradas, o.Bloques, Hilos, lugar,
              [&](int64_t primero, const std::vector<Hito>& tanda) {
                if (salida.Fallida()) throw SalidaPerdida{};
                EscribeFilasAguja(salida, primero, tanda, m);
              },
              {}, ExperimentosPorTandaDeFilas);
      } catch (const SalidaPerdida&) {
      }
    }
  }
  // The figures first, then the picture (see GuardaCurva).
  const bool curva =
      o.Curva.empty() || GuardaCurva(o.Curva, Destino, Dibujo, [&](std::string& d, FormatoCurva f) {
        return Dibujo->Histograma(d, f, o.Tiradas, frecuencia, resumen);
      });
  const int publicada = salida.Termina();
  return curva ? publicada : SalidaArgumentos;
}

}  // namespace

int main(int argc, char** argv) {
  const bool salidaAbierta = GuardaDescriptores();
  PreparaSenales();
  IniciaAritmetica();

  const std::vector<std::string> argumentos(argv + 1, argv + argc);
  const LecturaOpciones lectura = LeeOpciones(argumentos);
  switch (lectura.Accion) {
    case AccionLote::Ayuda:
      return Publica(salidaAbierta, TextoAyuda());
    case AccionLote::Version:
      return Publica(salidaAbierta, TextoVersion());
    case AccionLote::Error:
      return FallaArgumentos(lectura.Mensaje);
    case AccionLote::Ejecutar:
      break;
  }
  const OpcionesLote& o = lectura.Opciones;
  // Nothing to write the figures to: no reason to make the throws.
  if (!salidaAbierta) return Publica(false, {});

  // The picture's target and the module that draws it, only when one is asked for.
  DestinoFichero destino;
  Dibujante dibujo;
  if (!o.Curva.empty()) {
    if (!FormatoDe(o.Curva))
      return FallaArgumentos("El fichero de la curva debe acabar en .svg o .png: «" + o.Curva +
                             "»");
    if (const auto causa = destino.Prepara(o.Curva))
      return FallaArgumentos(NoSePuedeEscribir(o.Curva, *causa));
    if (const auto causa = dibujo.Prepara(argv[0]))
      return FallaArgumentos(NoSePuedeEscribir(o.Curva, *causa));
  }

  const int hilos = o.Hilos > 0 ? o.Hilos : Nucleos();
  if (o.Bloques > 0) return EjecutaBloques(o, hilos, destino, dibujo);
  BarraProgreso barra(stderr, o.Tiradas);
  AnotaLineaDeProgreso(barra.Terminal());
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  // The table's counts, and more between them for the picture's lines.
  const std::vector<int32_t> hitos = HitosDe(o.Tiradas);
  const ResultadoLote r =
      RecorreDesde(o.Desde, o.Tiradas, hilos, HitosDensos(o.Tiradas), avisos, o.Medidas);
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(r.HilosNegados);

  std::string texto = TresLineas(r.Final, o.Medidas);
  if (o.Csv) {
    std::vector<Hito> tabla;
    for (const Hito& h : r.Curva)
      if (std::binary_search(hitos.begin(), hitos.end(), h.Tiradas)) tabla.push_back(h);
    texto += TablaCsv(tabla, o.Medidas);
  }
  SalidaEstandar salida(true);
  salida.Escribe(texto);
  // The figures first, then the picture, as above.
  const bool curva =
      o.Curva.empty() || GuardaCurva(o.Curva, destino, dibujo, [&](std::string& d, FormatoCurva f) {
        return dibujo->Curva(d, f, r.Curva, o.Tiradas, o.Medidas);
      });
  const int publicada = salida.Termina();
  return curva ? publicada : SalidaArgumentos;
}
