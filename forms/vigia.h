#pragma once
// TVigiaCola: a cheap answer to "would a message pass find anything to handle
// now?", so that a loop that must handle every queued event before each step
// makes the full pass (a poll system call and the dispatcher, about 1 us) only
// when there is something to handle.
//
// Every source of work reaches the GUI thread through its event dispatcher's
// wake-up: an event posted from any thread, the window system's reader thread
// with input from the X server, a window-system event queued by Qt, an
// interrupt. The watcher reads the flag that the wake-up raises and that the
// dispatcher's own poll clears. What a pass leaves behind without a fresh
// wake-up (events posted while it was sending, a deferred delete it could not
// deliver yet) is read once right after each pass; a timer's deadline and a
// socket notifier, which wake nothing, are read every few checks. The answers
// hold from one full pass to the next: a loop makes its first pass a full one.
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
