// lanzil-lote: the batch page's throws from start-up, from the command line and
// on every core.
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bloques.h"
#include "causas.h"
#include "destino.h"
#include "extended.h"
#include "formato.h"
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
// message given, when it could not be written.
using Dibujo = std::function<bool(std::string& Datos, FormatoCurva Formato)>;

bool GuardaCurva(const std::string& Nombre, DestinoFichero& Destino, const Dibujo& Dibuja) {
  std::string datos;
  std::optional<std::string> causa = "no se pudo dibujar";
  if (Dibuja(datos, *FormatoDe(Nombre))) causa = Destino.Guarda(datos);
  if (causa) Avisa(NoSePuedeEscribir(Nombre, *causa));
  return !causa;
}

// B experiments of N throws: the three lines of all their throws, their figures, and
// with --csv one row each.
int EjecutaBloques(const OpcionesLote& o, int Hilos, DestinoFichero& Destino,
                   const Dibujante& Dibujo) {
  BarraProgreso barra(stderr, int64_t{o.Tiradas} * o.Bloques);
  AnotaLineaDeProgreso(barra.Terminal());
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  FrecuenciaCortes frecuencia;
  std::vector<int32_t> primeraTanda;
  int negados = 0;
  if (o.Csv) {
    negados = RecorreBloques(
        o.Tiradas, o.Bloques, Hilos,
        [&](int64_t primero, const std::vector<int32_t>& tanda) {
          AnotaCortes(frecuencia, tanda);
          if (primero == 0) primeraTanda = tanda;
        },
        avisos);
  } else {
    // Without the rows, how many experiments had each count is all there is to keep.
    frecuencia = FrecuenciaDeBloques(o.Tiradas, o.Bloques, Hilos, avisos, &negados);
  }
  int32_t cortes = 0;
  for (const auto& [c, veces] : frecuencia) cortes += static_cast<int32_t>(c * veces);
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(negados);
  const ResumenBloques resumen = ResumeBloques(o.Tiradas, frecuencia);

  // The picture first: it holds a temporary file, which the figures' writes must
  // not outlive if a closed pipe ends the process.
  const bool curva =
      o.Curva.empty() || GuardaCurva(o.Curva, Destino, [&](std::string& d, FormatoCurva f) {
        return Dibujo->Histograma(d, f, o.Tiradas, frecuencia, resumen);
      });

  SalidaEstandar salida(true);
  salida.Escribe(TresLineas({o.Tiradas * o.Bloques, cortes}) + TextoResumen(resumen));
  if (o.Csv) {
    salida.Escribe(CabeceraCsvBloques());
    if (primeraTanda.size() == static_cast<size_t>(o.Bloques)) {
      salida.Escribe(FilasCsvBloques(o.Tiradas, 0, primeraTanda));
    } else {
      // Too many to keep: counted again, a stretch at a time, as they are written.
      RecorreBloques(o.Tiradas, o.Bloques, Hilos,
                     [&](int64_t primero, const std::vector<int32_t>& tanda) {
                       salida.Escribe(FilasCsvBloques(o.Tiradas, primero, tanda));
                     });
    }
  }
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
  const ResultadoLote r = RecorreLote(o.Tiradas, hilos, HitosDensos(o.Tiradas), avisos);
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(r.HilosNegados);

  // The picture first, as above.
  const bool curva =
      o.Curva.empty() || GuardaCurva(o.Curva, destino, [&](std::string& d, FormatoCurva f) {
        return dibujo->Curva(d, f, r.Curva, o.Tiradas);
      });

  std::string texto = TresLineas(r.Final);
  if (o.Csv) {
    std::vector<Hito> tabla;
    for (const Hito& h : r.Curva)
      if (std::binary_search(hitos.begin(), hitos.end(), h.Tiradas)) tabla.push_back(h);
    texto += TablaCsv(tabla);
  }
  SalidaEstandar salida(true);
  salida.Escribe(texto);
  const int publicada = salida.Termina();
  return curva ? publicada : SalidaArgumentos;
}
