// The single-throw page.
#include "paginaver.h"

#include "lanzil.h"

Punto IniAnterior, FinAnterior;
bool AgujaDibujada = false;

void TForm1::FormCreate(QObject*) {
  DibujaTablero();
}

void TForm1::SBTirarVerClick(QObject*) {}

void TForm1::SBResetVerClick(QObject*) {
  ResetVer();
}

void DibujaTablero() {}

void BorraAguja() {}

void DibujaAguja() {}

void ResetVer() {}
