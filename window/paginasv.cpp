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

bool PararSV = false;
int RunsEnCursoSV = 0;

namespace {

// Repaints of the three result boxes, held to the screen's pace.
//
// Writing a box asks the window system to repaint it, and in Xvfb a repaint on
// every pass costs some 40 times the rest of the pass; no screen shows more than
// one frame in ~16 ms anyway. So while a run goes on, the boxes' updates are
// held just after each message pass and let through again once every
// IntervaloPantallaSV ms, when the next message pass paints them whole. Every
// pass still writes its texts, so a box always holds the pass's figures; only
// the screen catches up at the display's pace. The state is shared by every
// run, nested ones included, as the boxes are.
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
  if (PantallaSV.Retenida) PonRetenida(false);
  PantallaSV.Reloj.start();
}

// Called after the writes of a pass: hands the boxes to the next message pass
// when a frame's time has gone by since they were last painted.
void SueltaSiToca() {
  if (!PantallaSV.Reloj.isValid() || PantallaSV.Reloj.hasExpired(IntervaloPantallaSV))
    SueltaPantalla();
}

// Called right after a message pass, which has painted whatever was let through.
void RetieneTrasPintar() {
  if (!PantallaSV.Retenida) PonRetenida(true);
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
    if (Form1) SueltaPantalla();
  }
  RunEnCurso(const RunEnCurso&) = delete;
  RunEnCurso& operator=(const RunEnCurso&) = delete;
};

void ProcesaMensajes() {
  if (Aplicacion) Aplicacion->ProcesaMensajes();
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

  for (;;) {
    // Handlers run here, a nested run or a reset included, so the figures
    // below read the shared tallies afresh.
    ProcesaMensajes();
    RetieneTrasPintar();
    if (!TiraYMuestraSV()) break;
    ++Pasadas;
    SueltaSiToca();
    if (PararSV || Pasadas == Cuenta) break;
  }
}

void ResetSV() {
  TiradasSV = 0;
  CortesSV = 0;
  Form1->ENTiradasSV->clear();
  Form1->ENCortesSV->clear();
  Form1->EValorPiActualSV->clear();
}
