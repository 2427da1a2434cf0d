#pragma once
// TVigiaCola: a cheap answer to "would a message pass find anything to handle
// now?", so that a loop that must handle every queued event before each step
// makes the full pass (a poll system call and the dispatcher, about 1 us) only
// when there is something to handle.
//
// Why it misses nothing. Every source of work but two reaches the GUI thread
// through its event dispatcher's wake-up, always after queuing its work: an
// event posted from any thread, the window system's reader thread with input
// from the X server, a window-system event queued by Qt, an interrupt. The
// watcher reads the flag that the wake-up raises and that only the pass's poll
// clears; the pass takes the X input and the window-system events after that
// poll, so what they queue from then on raises the flag again. Posted events
// are sent before the poll, so what is posted while they are being sent stays
// queued with its wake-up read: the list is read once right after each pass (a
// deferred delete that no pass at this depth may send is left out, as Qt's own
// pass leaves it). Of the two that wake nothing, a timer's deadline is set
// against the clock every few checks, and a socket notifier, whose readiness
// only a poll tells, makes every pass a full one while it exists (this program
// has none). The answers hold from one full pass to the next: a loop makes its
// first pass a full one.
//
// The flag lives inside Qt's dispatcher, so the hook needs Qt's private headers
// and the very Qt version they came from, and a dispatcher it knows (Qt's Unix
// one, which TAplicacion chooses). Without any of that, or under the glib
// dispatcher, it answers "yes" every time and the loop makes today's full pass.
#include <QAtomicInt>

class TVigiaCola {
 public:
  // Hooks the current thread's event dispatcher; false (and every answer "yes")
  // when that cannot be done safely.
  bool Engancha();
  bool Enganchado() const { return Despertar != nullptr; }

  // False only when a message pass would handle nothing at all.
  bool HayAlgo() {
    if (!Despertar || Despertar->loadAcquire() != 0 || Dejado) return true;
    if (--HastaReloj > 0) return false;
    HastaReloj = PasadasPorReloj;
    return PlazoVencido();
  }

  // The same with a timer's deadline read now, not every few checks: for a loop
  // whose checks are already microseconds apart.
  bool HayAlgoYa() {
    if (!Despertar || Despertar->loadAcquire() != 0 || Dejado) return true;
    HastaReloj = PasadasPorReloj;
    return PlazoVencido();
  }

  // After every full message pass: what it left queued.
  void TrasPasada();

  // A due timer waits for at most this many checks: at the throw's pace a few
  // microseconds, far under the millisecond that a timer's interval counts in.
  static constexpr int PasadasPorReloj = 32;

 private:
  bool PlazoVencido() const;

  const QAtomicInt* Despertar = nullptr;
  void* Despachador = nullptr;
  bool Dejado = true;
  int HastaReloj = PasadasPorReloj;
};
