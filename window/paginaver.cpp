// The single-throw page.
#include "paginaver.h"

#include <QLabel>
#include <QString>

#include "aplicacion.h"
#include "cajas.h"
#include "cuentas.h"
#include "lanzil.h"
#include "textos.h"
#include "tope.h"

Punto IniAnterior, FinAnterior;
bool AgujaDibujada = false;
Punto Inicio, Fin;

namespace {

// A screen reader reads a label by its accessible name, so the verdict goes
// into it after the question it answers (the form's name for the empty box).
void MuestraVeredicto(QLabel* Caja, const QString& Veredicto) {
  static const QString Pregunta = QStringLiteral("¿Corta una línea?");
  Caja->setText(Veredicto);
  Caja->setAccessibleName(Veredicto.isEmpty() ? Pregunta : Pregunta + ' ' + Veredicto);
}

}  // namespace

void TForm1::FormCreate(QObject*) {
  DibujaTablero();
}

void TForm1::SBTirarVerClick(QObject*) try {
  // At the top of the tally the press makes no throw and changes nothing.
  if (!SumaTirada(TiradasVer)) {
    AvisaTope(TextoTopeVer());
    return;
  }
  ENTiradasVer->setText(Texto8(TextoEntero(TiradasVer)));
  if (CortaVer(Image1->width(), Image1->height(), Inicio, Fin)) {
    ++CortesVer;
    ENcortesVer->setText(Texto8(TextoEntero(CortesVer)));
    MuestraVeredicto(LCorta, QStringLiteral("SI"));
  } else {
    MuestraVeredicto(LCorta, QStringLiteral("NO"));
  }
  // Refreshed on every throw once there is a crossing: the ratio changes anyway.
  if (CortesVer > 0)
    PonTextoCaja(EValorPIActualVer, Texto8(TextoReal(LeeReal6(EstimaPi(TiradasVer, CortesVer)))));
  BorraAguja();
  IniAnterior = Inicio;
  FinAnterior = Fin;
  DibujaAguja();
} catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::SBResetVerClick(QObject*) try { ResetVer(); } catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void DibujaTablero() {
  TLienzo& Canvas = Form1->Image1->Canvas;
  const int W = Form1->Image1->width();
  const int H = Form1->Image1->height();
  Canvas.Pluma = {clBlack, 1};
  // Field and frame in one go: this wipes out whatever was drawn before.
  Canvas.Rectangulo(0, 0, W, H);
  Canvas.Pluma = {clBlue, 3};
  Canvas.MueveA(0, MargenTablero);
  Canvas.LineaA(W, MargenTablero);
  Canvas.MueveA(0, H - MargenTablero);
  Canvas.LineaA(W, H - MargenTablero);
}

void BorraAguja() {
  TLienzo& Canvas = Form1->Image1->Canvas;
  Canvas.MueveA(IniAnterior.X, IniAnterior.Y);
  Canvas.Pluma = {Canvas.ColorBrocha(), 2};
  Canvas.LineaA(FinAnterior.X, FinAnterior.Y);
  // The white line leaves gaps in the lines it crossed; the whole board is
  // painted again, so only the bare board remains.
  DibujaTablero();
}

void DibujaAguja() {
  TLienzo& Canvas = Form1->Image1->Canvas;
  Canvas.MueveA(Inicio.X, Inicio.Y);
  Canvas.Pluma = {clOlive, 2};
  Canvas.LineaA(Fin.X, Fin.Y);
  AgujaDibujada = true;
}

void ResetVer() {
  if (AgujaDibujada) BorraAguja();
  IniAnterior = Punto{};
  FinAnterior = Punto{};
  TiradasVer = 0;
  CortesVer = 0;
  Form1->ENTiradasVer->clear();
  Form1->ENcortesVer->clear();
  Form1->EValorPIActualVer->clear();
  MuestraVeredicto(Form1->LCorta, QString());
}
