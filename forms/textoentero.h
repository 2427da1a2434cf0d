#pragma once
// The whole text of a box too narrow for it: the box keeps its size and shows
// what fits, as the classic edit box did (an estimate of 10 shows as
// "1.0000000000000"), and its hint gives the whole text while it does not fit.
// A screen reader reads the whole text anyway, as the box's value.
class QLineEdit;
class QString;

// Gives Caja that hint from now on; where its text fits, the box's own hint
// (if any) stays.
void PistaConTextoEntero(QLineEdit* Caja);

// Whether Texto fits Caja's text area whole, as the box lays it out.
bool CabeEnCaja(const QLineEdit* Caja, const QString& Texto);
