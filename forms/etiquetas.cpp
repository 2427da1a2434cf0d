#include "etiquetas.h"

#include <QFont>
#include <QLabel>
#include <algorithm>
#include <climits>

namespace {

// How far the label's text may reach: up to the nearest sibling that starts to
// its right on the same rows.
int Sitio(const QLabel* Etiqueta) {
  const QRect Lugar = Etiqueta->geometry();
  int Borde = INT_MAX;
  const QWidget* Padre = Etiqueta->parentWidget();
  if (!Padre) return Borde;
  for (const QObject* Objeto : Padre->children()) {
    const auto* Vecino = qobject_cast<const QWidget*>(Objeto);
    if (!Vecino || Vecino == Etiqueta || Vecino->isWindow()) continue;
    const QRect Suyo = Vecino->geometry();
    if (Suyo.left() <= Lugar.left() || Suyo.bottom() < Lugar.top() || Suyo.top() > Lugar.bottom())
      continue;
    Borde = std::min(Borde, Suyo.left() - Lugar.left());
  }
  return Borde;
}

}  // namespace

void AjustaEtiquetas(QWidget* Forma) {
  for (QLabel* Etiqueta : Forma->findChildren<QLabel*>()) {
    if (Etiqueta->frameShape() != QFrame::NoFrame || Etiqueta->wordWrap()) continue;
    if (Etiqueta->text().isEmpty()) continue;
    Etiqueta->ensurePolished();
    const int Ancho = Etiqueta->sizeHint().width();
    if (Ancho <= Etiqueta->width()) continue;
    const int Hueco = Sitio(Etiqueta);
    if (Ancho <= Hueco) {
      Etiqueta->resize(Ancho, Etiqueta->height());
      continue;
    }
    // Narrower by one percent at a time, never below 80: the text stays whole.
    const int Tope = std::min(Etiqueta->width(), Hueco);
    for (int Estirado = 99; Estirado >= 80 && Etiqueta->sizeHint().width() > Tope; --Estirado) {
      QFont Cara = Etiqueta->font();
      Cara.setStretch(Estirado);
      Etiqueta->setFont(Cara);
    }
  }
}
