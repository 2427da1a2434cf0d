#pragma once
// The classic face colours of the form library's windows: a silver face with a
// white highlight and a grey shadow, so that both edges of a sunken or raised
// border stand out from the face (on a near-white face the light edges vanish).
#include <QColor>
#include <QPalette>

inline constexpr QRgb ColorCara = qRgb(192, 192, 192);      // clBtnFace
inline constexpr QRgb ColorLuz = qRgb(255, 255, 255);       // clBtnHighlight
inline constexpr QRgb ColorLuzMedia = qRgb(223, 223, 223);  // cl3DLight
inline constexpr QRgb ColorSombra = qRgb(128, 128, 128);    // clBtnShadow
inline constexpr QRgb ColorSombraOscura = qRgb(0, 0, 0);    // cl3DDkShadow

// The palette given with the face roles replaced; text, base and selection
// colours stay the style's.
QPalette PaletaClasica(QPalette Paleta);
// Makes it the application's palette.
void PonColoresClasicos();
