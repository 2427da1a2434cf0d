// The watcher hooked into Qt's Unix event dispatcher through Qt's private
// headers: the only file of the program that uses them.
#include <QtCore/private/qeventdispatcher_unix_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>
#include <QtCore/private/qtimerinfo_unix_p.h>
#include <time.h>
#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QMutexLocker>

#include <cstring>

#include "vigia.h"

namespace {

// The Unix dispatcher and the platforms' subclasses of it that keep its wake-up
// as it is (they add the window system's events to each pass, after the poll).
bool DespachadorConocido(const QAbstractEventDispatcher* D) {
  const char* Clase = D->metaObject()->className();
  for (const char* Nombre :
       {"QEventDispatcherUNIX", "QUnixEventDispatcherQPA", "QXcbUnixEventDispatcher"})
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
  // read by its poll. A deferred delete is sent only by a pass at a shallower
  // depth of loops and handlers than where it was posted, so one left for later
  // would be skipped by the next pass as well, which runs at this same depth:
  // that rule, Qt's own for a pass of every event, is not work.
  const int Nivel = Hilo->loopLevel + Hilo->scopeLevel;
  bool Queda = false;
  {
    QMutexLocker Cierre(&Hilo->postEventList.mutex);
    const QPostEventList& Lista = Hilo->postEventList;
    for (qsizetype i = Lista.startOffset; i < Lista.size() && !Queda; ++i) {
      const QEvent* Evento = Lista.at(i).event;
      if (!Evento) continue;
      if (Evento->type() != QEvent::DeferredDelete) {
        Queda = true;
      } else {
        const int NivelDelEvento = static_cast<const QDeferredDeleteEvent*>(Evento)->loopLevel();
        Queda = NivelDelEvento > Nivel || (NivelDelEvento == 0 && Nivel > 0);
      }
    }
  }
  // Only a poll can tell whether a socket notifier's descriptor is ready.
  Dejado = Queda || !d->socketNotifiers.isEmpty();
  HastaReloj = PasadasPorReloj;
}

bool TVigiaCola::PlazoVencido() const {
  // Read afresh: a handler may have started a timer or a notifier since the last
  // pass and then started a loop of its own.
  QEventDispatcherUNIXPrivate* d = Privado(Despachador);
  if (!d->socketNotifiers.isEmpty()) return true;
  // The timers stand sorted by deadline; one whose handler is running now is not
  // fired again meanwhile, by the pass either.
  for (const QTimerInfo* Timer : d->timerList) {
    if (Timer->activateRef) continue;
    // Qt's timers count on the monotonic clock.
    timespec Ahora;
    clock_gettime(CLOCK_MONOTONIC, &Ahora);
    return Nanosegundos(Ahora) >= Nanosegundos(Timer->timeout);
  }
  return false;
}
