#include "colores.h"

#include <QApplication>
#include <QToolTip>
#include <utility>

QPalette PaletaClasica() {
  // Every role, in every group: a desktop's colour scheme (a dark one, say)
  // must find nothing of its own left to show on the silver faces.
  const std::pair<QPalette::ColorRole, QRgb> Papeles[] = {
      {QPalette::Window, ColorCara},
      {QPalette::WindowText, ColorTexto},
      {QPalette::Base, ColorLuz},
      {QPalette::AlternateBase, ColorLuzMedia},
      {QPalette::Text, ColorTexto},
      {QPalette::PlaceholderText, ColorSombra},
      {QPalette::Button, ColorCara},
      {QPalette::ButtonText, ColorTexto},
      {QPalette::BrightText, ColorLuz},
      {QPalette::Light, ColorLuz},
      {QPalette::Midlight, ColorLuzMedia},
      {QPalette::Mid, qRgb(160, 160, 160)},
      {QPalette::Dark, ColorSombra},
      {QPalette::Shadow, ColorSombraOscura},
      {QPalette::Highlight, ColorSeleccion},
      {QPalette::HighlightedText, ColorLuz},
      {QPalette::Link, qRgb(0, 0, 255)},
      {QPalette::LinkVisited, qRgb(128, 0, 128)},
      {QPalette::ToolTipBase, ColorPista},
      {QPalette::ToolTipText, ColorTexto},
  };
  QPalette Paleta;
  for (auto [Papel, Color] : Papeles)
    for (QPalette::ColorGroup Grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      Paleta.setColor(Grupo, Papel, QColor(Color));
  // Disabled text is grey, engraved with a white shadow (the Light role).
  for (QPalette::ColorRole Papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    Paleta.setColor(QPalette::Disabled, Papel, QColor(ColorSombra));
  return Paleta;
}

void PonColoresClasicos() {
  const QPalette Clasica = PaletaClasica();
  QApplication::setPalette(Clasica);
  // Hints keep a palette of their own, which the desktop's theme gives.
  QToolTip::setPalette(Clasica);
}

bool EsPaletaClasica(const QPalette& Paleta) {
  return Paleta == PaletaClasica();
}
