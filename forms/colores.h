#pragma once
// The classic colours of the form library's windows: a silver face with a
// white highlight and a grey shadow, so that both edges of a sunken or raised
// border stand out from the face (on a near-white face the light edges vanish),
// black text, white boxes, a navy selection and pale yellow hints.
#include <QColor>
#include <QPalette>

inline constexpr QRgb ColorCara = qRgb(192, 192, 192);      // clBtnFace
inline constexpr QRgb ColorLuz = qRgb(255, 255, 255);       // clBtnHighlight, clWindow
inline constexpr QRgb ColorLuzMedia = qRgb(223, 223, 223);  // cl3DLight
inline constexpr QRgb ColorSombra = qRgb(128, 128, 128);    // clBtnShadow, clGrayText
inline constexpr QRgb ColorSombraOscura = qRgb(0, 0, 0);    // cl3DDkShadow
inline constexpr QRgb ColorTexto = qRgb(0, 0, 0);           // clWindowText, clBtnText
inline constexpr QRgb ColorSeleccion = qRgb(0, 0, 128);     // clHighlight
inline constexpr QRgb ColorPista = qRgb(255, 255, 225);     // clInfoBk

// The whole classic palette, every role in every group, whatever the desktop's
// colour scheme.
QPalette PaletaClasica();
// Makes it the application's palette (the application keeps it; see
// TAplicacion::event).
void PonColoresClasicos();
bool EsPaletaClasica(const QPalette& Paleta);
