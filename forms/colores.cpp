#include "colores.h"

#include <QApplication>
#include <utility>

QPalette PaletaClasica(QPalette Paleta) {
  const std::pair<QPalette::ColorRole, QRgb> Caras[] = {
      {QPalette::Window, ColorCara},         {QPalette::Button, ColorCara},
      {QPalette::Light, ColorLuz},           {QPalette::Midlight, ColorLuzMedia},
      {QPalette::Mid, qRgb(160, 160, 160)},  {QPalette::Dark, ColorSombra},
      {QPalette::Shadow, ColorSombraOscura},
  };
  for (auto [Papel, Color] : Caras)
    for (QPalette::ColorGroup Grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      Paleta.setColor(Grupo, Papel, QColor(Color));
  return Paleta;
}

void PonColoresClasicos() {
  QApplication::setPalette(PaletaClasica(QApplication::palette()));
}
