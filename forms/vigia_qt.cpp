// The watcher hooked into Qt's Unix event dispatcher through Qt's private
// headers: the only file of the program that uses them.
#include <QAbstractEventDispatcher>
#include <QMutexLocker>
#include <QtCore/private/qeventdispatcher_unix_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtCore/private/qtimerinfo_unix_p.h>
#include <time.h>

#include <cstring>

#include "vigia.h"

namespace {

// The Unix dispatcher and the platforms' subclasses of it that keep its wake-up
// as it is (they add the window system's events to each pass, after the poll).
bool DespachadorConocido(const QAbstractEventDispatcher* D) {
  const char* Clase = D->metaObject()->className();
  for (const char* Nombre : {"QEventDispatcherUNIX", "QUnixEventDispatcherQPA",
                             "QXcbUnixEventDispatcher"})
    if (std::strcmp(Clase, Nombre) == 0) return true;
  return false;
}

QEventDispatcherUNIXPrivate* Privado(void* Despachador) {
  return static_cast<QEventDispatcherUNIXPrivate*>(
      QObjectPrivate::get(static_cast<QEventDispatcherUNIX*>(Despachador)));
}

int64_t Nanosegundos(const timespec& t) {
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

}  // namespace

bool TVigiaCola::Engancha() {
  Despertar = nullptr;
  Despachador = nullptr;
  // The private layout is that of the headers' own version only.
  if (std::strcmp(qVersion(), QT_VERSION_STR) != 0) return false;
  QAbstractEventDispatcher* D = QAbstractEventDispatcher::instance();
  if (!D || !DespachadorConocido(D)) return false;
  auto* Unix = qobject_cast<QEventDispatcherUNIX*>(D);
  if (!Unix) return false;
  Despachador = Unix;
  // Raised by every wakeUp(), cleared by the pass's poll once it has read the wake.
  Despertar = &Privado(Despachador)->threadPipe.wakeUps;
  Dejado = true;
  HastaReloj = PasadasPorReloj;
  return true;
}

void TVigiaCola::TrasPasada() {
  if (!Despertar) return;
  QEventDispatcherUNIXPrivate* d = Privado(Despachador);
  QThreadData* Hilo = d->threadData.loadRelaxed();

  // Events posted while the pass was sending stay queued, their wake-up already
  // read by its poll; so does a deferred delete that a deeper loop may not send.
  // The first counts as work; the second a full pass would only skip again, but
  // counting it too keeps the answer on the safe side.
  bool Queda = false;
  {
    QMutexLocker Cierre(&Hilo->postEventList.mutex);
    const QPostEventList& Lista = Hilo->postEventList;
    for (qsizetype i = Lista.startOffset; i < Lista.size() && !Queda; ++i)
      Queda = Lista.at(i).event != nullptr;
  }
  // Only a poll can tell whether a socket notifier's descriptor is ready.
  Dejado = Queda || !d->socketNotifiers.isEmpty();

  // The timers stand sorted by deadline; one whose handler is running now is
  // not fired again meanwhile, by the pass either.
  PlazoNs = INT64_MAX;
  for (const QTimerInfo* Timer : d->timerList) {
    if (!Timer->activateRef) {
      PlazoNs = Nanosegundos(Timer->timeout);
      break;
    }
  }
  HastaReloj = PasadasPorReloj;
}

bool TVigiaCola::PlazoVencido() const {
  if (PlazoNs == INT64_MAX) return false;
  // Qt's timers count on the monotonic clock.
  timespec Ahora;
  clock_gettime(CLOCK_MONOTONIC, &Ahora);
  return Nanosegundos(Ahora) >= PlazoNs;
}
