// The batch page.
#include "paginasv.h"

#include "lanzil.h"

bool PararSV = false;

void TForm1::SBTirarSVClick(QObject*) {
  TirarSV();
}

void TForm1::SBPararSVClick(QObject*) {
  PararSV = true;
}

void TForm1::SBResetSVClick(QObject*) {
  ResetSV();
}

void TirarSV() {}

void ResetSV() {}
