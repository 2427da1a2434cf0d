// The drawing module's entry: the pictures behind the plain interface that the
// program loads at run time.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "dibujo.h"
#include "interfaz_dibujo.h"

namespace {

std::unique_ptr<QGuiApplication> Aplicacion;
bool Dibujado = false;  // whether this process has drawn

void Escribe(const QString& Texto) {
  const QByteArray utf8 = Texto.toUtf8();
  std::fwrite(utf8.constData(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void Prepara(const char* Programa) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own chatter (a missing runtime folder, fonts) is no business of the
  // user's; the tool reports its failures itself.
  qInstallMessageHandler([](QtMsgType Tipo, const QMessageLogContext&, const QString& Texto) {
    if (Tipo == QtCriticalMsg || Tipo == QtFatalMsg) Escribe(Texto + QLatin1Char('\n'));
  });
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(Programa), nullptr};
  // Qt looks into the runtime folder as it starts, and where XDG_RUNTIME_DIR is
  // unset it makes one of its own (/tmp/runtime-$USER) that would be left
  // behind: a private, empty folder stands in while it starts, and goes then.
  if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    Aplicacion = std::make_unique<QGuiApplication>(argc, argv);
    return;
  }
  QTemporaryDir prestada(QDir::tempPath() + QStringLiteral("/lanzil-lote-XXXXXX"));
  if (prestada.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(prestada.path()));
  Aplicacion = std::make_unique<QGuiApplication>(argc, argv);
  qunsetenv("XDG_RUNTIME_DIR");
}

// Whether the system lets this process make one more thread now.
bool HayHilo() {
  pthread_attr_t atributos;
  if (pthread_attr_init(&atributos) != 0) return false;
  pthread_attr_setstacksize(&atributos, 2 << 20);
  pthread_t hilo;
  const bool hay =
      pthread_create(&hilo, &atributos, [](void*) -> void* { return nullptr; }, nullptr) == 0;
  pthread_attr_destroy(&atributos);
  if (hay) pthread_join(hilo, nullptr);
  return hay;
}

constexpr size_t PilaHilo = 2 << 20;  // deep enough for Qt's text layout, small for a short memory
bool PoolRoto = false;  // Qt counts a thread it never made: its teardown would wait forever

void* Trampolin(void* Haz) {
  (*static_cast<const std::function<void()>*>(Haz))();
  return nullptr;
}

// Runs Haz on a thread with a stack of its own, whatever the main thread's stack
// limit (ulimit -s 64 leaves too little for the text layout); on this thread
// where none can be made.
void EnPilaPropia(const std::function<void()>& Haz) {
  pthread_attr_t atributos;
  pthread_t hilo;
  bool hecho = pthread_attr_init(&atributos) == 0;
  if (hecho) {
    pthread_attr_setstacksize(&atributos, PilaHilo);
    hecho = pthread_create(&hilo, &atributos, Trampolin, const_cast<std::function<void()>*>(&Haz)) ==
            0;
    pthread_attr_destroy(&atributos);
  }
  if (hecho)
    pthread_join(hilo, nullptr);
  else
    Haz();
}

// Qt's raster engine shares large fills out among the threads of its pool and
// waits for them, unless it runs on one of them itself. Where the system makes
// no more threads (a process limit, ulimit -u), a thread that the pool could
// not make stays there as a task that never runs, and that wait never ends. So
// a raster picture is drawn on one thread of the pool, made only once the
// system has shown that it lets this process make one, and waited for no longer
// than a drawing can take: every fill then stays on that thread. Where no thread
// can be had, the picture cannot be drawn, and that is said at once.
constexpr int EsperaDibujo = 60000;  // ms

template <typename Dibuja>
ResultadoDibujo EnUnHiloDelPool(const Dibuja& Haz) {
  if (!HayHilo()) return ResultadoDibujo::SinHilos;
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setStackSize(PilaHilo);
  // Shared with the task, which may outlive this wait.
  struct Estado {
    QSemaphore Hecho;
    ResultadoDibujo Resultado = ResultadoDibujo::Fallo;
  };
  const auto e = std::make_shared<Estado>();
  pool->start([e, &Haz] {
    try {
      e->Resultado = Haz() ? ResultadoDibujo::Hecho : ResultadoDibujo::Fallo;
    } catch (const std::bad_alloc&) {
      e->Resultado = ResultadoDibujo::SinMemoria;
    }
    e->Hecho.release();
  });
  if (!e->Hecho.tryAcquire(1, EsperaDibujo)) {
    // Its thread was never made after all: the task still sits in the pool.
    PoolRoto = true;
    return ResultadoDibujo::SinHilos;
  }
  if (e->Resultado == ResultadoDibujo::SinMemoria) throw std::bad_alloc();
  return e->Resultado;
}

template <typename Dibuja>
ResultadoDibujo EnMemoria(std::string& Datos, FormatoCurva Formato, const Dibuja& Dibujo) {
  Dibujado = true;
  QByteArray datos;
  QBuffer memoria(&datos);
  memoria.open(QIODevice::WriteOnly);
  const auto haz = [&] { return Dibujo(memoria); };
  ResultadoDibujo r;
  if (Formato == FormatoCurva::Png) {
    r = EnUnHiloDelPool(haz);
  } else {
    // No raster engine, no pool: on a stack of its own.
    bool hecho = false;
    bool sinMemoria = false;
    EnPilaPropia([&] {
      try {
        hecho = haz();
      } catch (const std::bad_alloc&) {
        sinMemoria = true;
      }
    });
    if (sinMemoria) throw std::bad_alloc();
    r = hecho ? ResultadoDibujo::Hecho : ResultadoDibujo::Fallo;
  }
  if (r == ResultadoDibujo::Hecho) Datos.assign(datos.constData(), datos.size());
  return r;
}

ResultadoDibujo Curva(std::string& Datos, FormatoCurva Formato, const std::vector<Hito>& Curva,
                      int32_t Tiradas, const MedidasAguja& Medidas) {
  return EnMemoria(Datos, Formato,
                   [&](QIODevice& d) { return EscribeCurva(d, Formato, Curva, Tiradas, Medidas); });
}

ResultadoDibujo Histograma(std::string& Datos, FormatoCurva Formato, int32_t Tiradas,
                           const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen) {
  return EnMemoria(Datos, Formato, [&](QIODevice& d) {
    return EscribeHistograma(d, Formato, Tiradas, Frecuencia, Resumen);
  });
}

void Termina() {
  // Where this process drew nothing (the tool draws in a child process), Qt's
  // teardown would load the fonts only to let them go, some tens of
  // milliseconds; the application is left to the process's end instead. So it
  // is where the pool holds a task whose thread was never made (EnUnHiloDelPool),
  // which the teardown would wait for forever.
  if (!Dibujado || PoolRoto) {
    [[maybe_unused]] QGuiApplication* aplicacion = Aplicacion.release();
    return;
  }
  Aplicacion.reset();
}

constexpr InterfazDibujo Interfaz{VersionInterfazDibujo, Prepara, Curva, Histograma, Termina};

}  // namespace

extern "C" __attribute__((visibility("default"))) const InterfazDibujo* LanzilInterfazDibujo() {
  return &Interfaz;
}
