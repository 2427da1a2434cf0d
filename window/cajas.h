#pragma once
// How the pages write their figures into the boxes.
#include <QLineEdit>
#include <QString>
#include <string_view>

// The experiment's texts are 8-bit strings in the Western code page; the
// figures hold only ASCII, which Latin-1 carries unchanged.
inline QString Texto8(std::string_view Texto) {
  return QString::fromLatin1(Texto.data(), static_cast<qsizetype>(Texto.size()));
}

// The estimate is wider than its box: like the classic edit box, the box shows
// it from its first character, the leading digits being the ones worth seeing
// (Qt would leave the cursor at the end and show the exponent). The counts fit
// their boxes and are written with a plain setText.
inline void PonTextoCaja(QLineEdit* Caja, const QString& Texto) {
  Caja->setText(Texto);
  Caja->setCursorPosition(0);
}
