// The batch page.
#include "paginasv.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <string>

#include "aplicacion.h"
#include "cajas.h"
#include "cuentas.h"
#include "lanzil.h"
#include "textos.h"
#include "tirada.h"
#include "tope.h"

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
struct PantallaSV {
  QElapsedTimer Reloj;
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

void SueltaPantalla() {
  EscribeCifras();
  if (PantallaSV.Retenida) PonRetenida(false);
  PantallaSV.Reloj.start();
}

// When a frame's time has gone by since the boxes were last painted, writes
// them and hands them to the next message pass, which the repaint request wakes.
void SueltaSiToca() {
  if (!PantallaSV.Reloj.isValid() || PantallaSV.Reloj.hasExpired(IntervaloPantallaSV))
    SueltaPantalla();
}

// Called right after a message pass, which has painted whatever was let through.
void RetieneTrasPintar() {
  if (!PantallaSV.Retenida) PonRetenida(true);
}

// Between message passes the clock is read once per this many throws (a few
// microseconds), and after every message pass.
constexpr int TiradasPorReloj = 32;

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
    if (Form1) SueltaPantalla();
  }
  RunEnCurso(const RunEnCurso&) = delete;
  RunEnCurso& operator=(const RunEnCurso&) = delete;
};

// The message pass of a run, made only when it has something to handle (the
// run's first always: what the queue watcher knows dates from the last pass it
// saw end); the boxes are written first, for the handlers to see. True when it
// was made.
bool PasadaDeMensajes(bool Primera) {
  if (!Aplicacion) return false;
  if (!Primera && !Aplicacion->HayMensajes()) return false;
  EscribeCifras();
  Aplicacion->ProcesaMensajes();
  return true;
}

// The throw of one pass, its figures left for the next write.
bool TiraSV() {
  if (!SumaTirada(TiradasSV)) return false;
  PendientesSV.Tiradas = true;
  if (CortaSV()) {
    ++CortesSV;
    PendientesSV.Cortes = true;
  }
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

  int HastaReloj = 1;
  bool EnTope = false;
  for (;;) {
    // Handlers run here, a nested run or a reset included, so the figures
    // below read the shared tallies afresh. A pass with nothing queued would
    // handle nothing, and is skipped.
    if (PasadaDeMensajes(Pasadas == 0)) {
      RetieneTrasPintar();
      HastaReloj = 1;
    }
    if (!TiraSV()) {
      EnTope = true;
      break;
    }
    ++Pasadas;
    if (--HastaReloj == 0) {
      HastaReloj = TiradasPorReloj;
      SueltaSiToca();
    }
    if (PararSV || Pasadas == Cuenta) break;
  }
  // Every run in the nest stops at the top; the outermost one says so, once,
  // with the last figures on the screen.
  if (EnTope && RunsEnCursoSV == 1) {
    SueltaPantalla();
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
