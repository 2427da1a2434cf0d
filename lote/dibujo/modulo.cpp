// The drawing module's entry: the pictures behind the plain interface that the
// program loads at run time.
#include <QBuffer>
#include <QGuiApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <memory>

#include "curva.h"
#include "histograma.h"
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
  Aplicacion = std::make_unique<QGuiApplication>(argc, argv);
}

// Qt's raster engine fills large shapes on the threads of its pool and waits for
// them; where the system makes no more threads (an address-space or process
// limit), the wait would never end. So the pool's threads are made first, each
// with a stack of its own rather than one as large as the stack limit, and the
// pool is held to those that could be made; false when there is none.
bool ReservaHilos() {
  static const bool hay = [] {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setStackSize(2 << 20);
    pool->setExpiryTimeout(-1);
    // A few are plenty for one picture, and each costs memory that may be short.
    const int pedidos = std::min(pool->maxThreadCount(), 4);
    // Shared with the tasks, which may outlive this wait where a thread was refused.
    struct Esperas {
      QSemaphore Empezados, Suelta, Acabados;
    };
    const auto e = std::make_shared<Esperas>();
    for (int i = 0; i < pedidos; ++i)
      pool->start([e] {
        e->Empezados.release();
        e->Suelta.acquire();
        e->Acabados.release();
      });
    // Each task holds its thread until every one has started, so that each has
    // one of its own; a thread that could not be made shows only as a task that
    // never starts (Qt keeps it, and its task, as if it ran).
    // A machine under load may be slow to run a new thread: with none started
    // after the first wait, a longer one for a single thread.
    int hechos = pedidos;
    if (!e->Empezados.tryAcquire(pedidos, 2000)) {
      hechos = e->Empezados.available();
      if (hechos == 0 && e->Empezados.tryAcquire(1, 8000)) hechos = 1 + e->Empezados.available();
    }
    if (hechos > 0) pool->setMaxThreadCount(hechos);
    e->Suelta.release(pedidos);
    e->Acabados.acquire(hechos);
    return hechos > 0;
  }();
  return hay;
}

template <typename Dibuja>
bool EnMemoria(std::string& Datos, const Dibuja& Dibujo) {
  Dibujado = true;
  if (!ReservaHilos()) return false;
  QByteArray datos;
  QBuffer memoria(&datos);
  memoria.open(QIODevice::WriteOnly);
  if (!Dibujo(memoria)) return false;
  Datos.assign(datos.constData(), datos.size());
  return true;
}

bool Curva(std::string& Datos, FormatoCurva Formato, const std::vector<Hito>& Curva,
           int32_t Tiradas) {
  return EnMemoria(Datos, [&](QIODevice& d) { return EscribeCurva(d, Formato, Curva, Tiradas); });
}

bool Histograma(std::string& Datos, FormatoCurva Formato, int32_t Tiradas,
                const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen) {
  return EnMemoria(Datos, [&](QIODevice& d) {
    return EscribeHistograma(d, Formato, Tiradas, Frecuencia, Resumen);
  });
}

void Termina() {
  // Where this process drew nothing (the tool draws in a child process), Qt's
  // teardown would load the fonts only to let them go, some tens of
  // milliseconds; the application is left to the process's end instead.
  if (!Dibujado) {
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
