// The batch page.
#include "paginasv.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "aplicacion.h"
#include "cajas.h"
#include "cuentas.h"
#include "lanzil.h"
#include "textos.h"
#include "tirada.h"
#include "tope.h"
#include "veredicto.h"
#include "veredicto_escalar.h"

bool PararSV = false;
int RunsEnCursoSV = 0;

namespace {

// The figures between two writes of the boxes.
//
// Laying a text out in a box costs some 2.6 us, forty times a throw, so a run
// keeps its figures in the tallies and writes the boxes only when something
// can look at them: just before a message pass that will handle events (so
// every handler sees the figures of every throw made so far), when a frame's
// time has gone by (so the screen shows them at its pace), and at the end of
// the run. Between two writes only the run itself runs, and it changes the
// tallies only by throwing: each write shows exactly what writing after every
// throw would have left. The state is shared by every run, nested ones
// included, as the boxes are.
struct CifrasPendientes {
  bool Tiradas = false;  // a throw since the last write
  bool Cortes = false;   // a crossing since the last write
};
CifrasPendientes PendientesSV;

void EscribeCifras() {
  if (PendientesSV.Tiradas) {
    Form1->ENTiradasSV->setText(Texto8(TextoEntero(TiradasSV)));
    if (PendientesSV.Cortes) Form1->ENCortesSV->setText(Texto8(TextoEntero(CortesSV)));
    // Between two writes CortesSV only grows (only a handler can lower it, and
    // a handler runs after a write): at 0 no throw since touched the estimate;
    // above it the last throw wrote it from the tallies as they stand.
    if (CortesSV > 0) {
      char TextoPi[LargoTextoReal];
      EscribeTextoReal(LeeReal6(EstimaPi(TiradasSV, CortesSV)), TextoPi);
      PonTextoCaja(Form1->EValorPiActualSV, Texto8({TextoPi, LargoTextoReal}));
    }
  }
  PendientesSV = {};
}

// Repaints of the three result boxes, held to the screen's pace.
//
// Writing a box asks the window system to repaint it, and in Xvfb a repaint on
// every pass costs some 40 times the rest of the pass; no screen shows more than
// one frame in ~16 ms anyway. So while a run goes on, the boxes' updates are
// held just after each message pass and let through again once every
// IntervaloPantallaSV ms, when the next message pass paints them whole.
//
// The boxes' font also skips text shaping (set in the form): laying a text out
// through the shaper cost more than all the rest of a held pass, and digits, a
// point, "E" and signs need no shaping.
using RelojSV = std::chrono::steady_clock;

struct PantallaSV {
  RelojSV::time_point Pintada;  // when the boxes were last let through
  bool Empezada = false;
  bool Retenida = false;
};
PantallaSV PantallaSV;

void PonRetenida(bool Retenida) {
  PantallaSV.Retenida = Retenida;
  // Letting updates through again repaints each box whole.
  Form1->ENTiradasSV->setUpdatesEnabled(!Retenida);
  Form1->ENCortesSV->setUpdatesEnabled(!Retenida);
  Form1->EValorPiActualSV->setUpdatesEnabled(!Retenida);
}

void SueltaPantalla(RelojSV::time_point Ahora) {
  EscribeCifras();
  if (PantallaSV.Retenida) PonRetenida(false);
  PantallaSV.Pintada = Ahora;
  PantallaSV.Empezada = true;
}

// When a frame's time has gone by since the boxes were last painted, writes
// them and hands them to the next message pass, which the repaint request wakes.
void SueltaSiToca(RelojSV::time_point Ahora) {
  if (!PantallaSV.Empezada ||
      Ahora - PantallaSV.Pintada >= std::chrono::milliseconds(IntervaloPantallaSV))
    SueltaPantalla(Ahora);
}

// Called right after a message pass, which has painted whatever was let through.
void RetieneTrasPintar() {
  if (!PantallaSV.Retenida) PonRetenida(true);
}

// The throws between two checks of the queue, counted as one stretch.
//
// Between two message passes nothing but the run can see the tallies or the
// generator: handlers run only inside a pass, and the boxes are written before
// it. So the throws up to the next check may be counted in any way that leaves
// the same figures: CuentaCortesSV counts a stretch on the widest vector path
// the processor has, without a branch on each verdict, and leaves Semilla just
// where throwing one after another would. The queue is checked and the clock
// read once per stretch; an event that arrives meanwhile waits for the
// stretch's end, so a stretch is held to a few microseconds, its length fitted
// to the machine's pace as the run goes. Process-wide: every run, nested ones
// included, counts at the same pace.
struct TramosSV {
  int32_t Largo = 1024;
  // A stretch this short is counted throw by throw: the vector path's start
  // costs more than it saves.
  static constexpr int32_t MinimoVectorial = 64;
  static constexpr int32_t Minimo = 64, Maximo = 1 << 20;
  // Doubled while a whole stretch takes less than the first, halved above the second.
  static constexpr auto Breve = std::chrono::microseconds(2);
  static constexpr auto Extenso = std::chrono::microseconds(8);
};
TramosSV TramosSV;

// Counts Tiradas throws of the run, Tiradas at least 1 and no more than the
// tally can take, and leaves their figures for the next write.
void TiraTramoSV(int32_t Tiradas) {
  int32_t Cortes = 0;
  if (Tiradas < TramosSV::MinimoVectorial) {
    for (int32_t i = 0; i < Tiradas; ++i) Cortes += CortaSV();
  } else {
    Cortes = CuentaCortesSV(Semilla, Tiradas);
  }
  TiradasSV += Tiradas;
  CortesSV += Cortes;
  PendientesSV.Tiradas = true;
  PendientesSV.Cortes = PendientesSV.Cortes || Cortes > 0;
}

// After a whole stretch: fits the next one's length to the time this one took.
void AjustaTramo(RelojSV::duration Tardo) {
  if (Tardo < TramosSV::Breve)
    TramosSV.Largo = std::min(TramosSV.Largo * 2, TramosSV::Maximo);
  else if (Tardo > TramosSV::Extenso)
    TramosSV.Largo = std::max(TramosSV.Largo / 2, TramosSV::Minimo);
}

// The count of a run: the count box read as an integer, 1 when that fails in
// any way or gives less than 1.
int32_t LeeCuenta() {
  int32_t Cuenta = 1;
  try {
    Cuenta = LeeEntero(Form1->ETiradasRealizar->text().toLatin1().toStdString());
  } catch (...) {
    Cuenta = 1;
  }
  return Cuenta < 1 ? 1 : Cuenta;
}

// Counts a run in progress for its whole life, however it ends, and leaves the
// boxes painted with their last figures.
class RunEnCurso {
 public:
  RunEnCurso() { ++RunsEnCursoSV; }
  ~RunEnCurso() {
    --RunsEnCursoSV;
    if (Form1) SueltaPantalla(RelojSV::now());
  }
  RunEnCurso(const RunEnCurso&) = delete;
  RunEnCurso& operator=(const RunEnCurso&) = delete;
};

// The message pass of a run, made only when it has something to handle (the
// run's first always: what the queue watcher knows dates from the last pass it
// saw end); the boxes are written first, for the handlers to see. True when it
// was made. Asked once per stretch, microseconds apart, so a timer's deadline
// is read at each.
bool PasadaDeMensajes(bool Primera) {
  if (!Aplicacion) return false;
  if (!Primera && !Aplicacion->HayMensajesYa()) return false;
  EscribeCifras();
  Aplicacion->ProcesaMensajes();
  return true;
}

}  // namespace

void TForm1::SBTirarSVClick(QObject*) try { TirarSV(); } catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::SBPararSVClick(QObject*) try { PararSV = true; } catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::SBResetSVClick(QObject*) try { ResetSV(); } catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

bool TiraYMuestraSV() {
  // At the tally's top no throw is made, rather than wrap.
  if (!SumaTirada(TiradasSV)) return false;
  Form1->ENTiradasSV->setText(Texto8(TextoEntero(TiradasSV)));
  if (CortaSV()) {
    ++CortesSV;
    Form1->ENCortesSV->setText(Texto8(TextoEntero(CortesSV)));
  }
  if (CortesSV > 0) {
    char TextoPi[LargoTextoReal];
    EscribeTextoReal(LeeReal6(EstimaPi(TiradasSV, CortesSV)), TextoPi);
    PonTextoCaja(Form1->EValorPiActualSV, Texto8({TextoPi, LargoTextoReal}));
  }
  return true;
}

void TirarSV() {
  // At the bound the press is dropped whole, before it touches anything.
  if (RunsEnCursoSV >= TopeRunsSV) return;
  const RunEnCurso EnCurso;

  // The count and the pass counter belong to this activation: a nested run has its own.
  int32_t Pasadas = 0;
  const int32_t Cuenta = LeeCuenta();
  Form1->ETiradasRealizar->setText(Texto8(TextoEntero(Cuenta)));
  PararSV = false;

  bool EnTope = false;
  for (bool Primera = true;; Primera = false) {
    // Handlers run here, a nested run or a reset included, so the throws below
    // add to the shared tallies as they stand. A pass with nothing queued would
    // handle nothing, and is skipped.
    const bool Hecha = PasadaDeMensajes(Primera);
    if (Hecha) RetieneTrasPintar();
    // The passes up to the next check. Their message passes may be left out
    // only while nothing is queued, as nothing was if no pass was needed just
    // now: what a handler left (a posted event, a repaint) must be handled
    // before the next throw, so then the stretch is this pass's throw alone, as
    // it is whenever the watcher cannot tell (every pass is then a full one).
    // What arrives during a stretch from outside (input, another thread, a
    // timer falling due) arrives at no set throw, and is handled at the
    // stretch's end. Only a handler can set PararSV, so once it is set this
    // pass's throw is the run's last; at the tally's top no throw is made,
    // rather than wrap.
    const bool Queda = Hecha && Aplicacion->HayMensajesYa();
    const int32_t Largo =
        PararSV || Queda ? 1
                         : std::min({Cuenta - Pasadas, TramosSV.Largo, TopeTiradas - TiradasSV});
    if (TiradasSV >= TopeTiradas) {
      EnTope = true;
      break;
    }
    const RelojSV::time_point Antes = RelojSV::now();
    TiraTramoSV(Largo);
    Pasadas += Largo;
    const RelojSV::time_point Ahora = RelojSV::now();
    if (Largo == TramosSV.Largo) AjustaTramo(Ahora - Antes);
    SueltaSiToca(Ahora);
    if (PararSV || Pasadas == Cuenta) break;
  }
  // Every run in the nest stops at the top; the outermost one says so, once,
  // with the last figures on the screen.
  if (EnTope && RunsEnCursoSV == 1) {
    SueltaPantalla(RelojSV::now());
    AvisaTope(TextoTopeSV(Pasadas, Cuenta));
  }
}

void ResetSV() {
  PendientesSV = {};
  TiradasSV = 0;
  CortesSV = 0;
  Form1->ENTiradasSV->clear();
  Form1->ENCortesSV->clear();
  Form1->EValorPiActualSV->clear();
}
