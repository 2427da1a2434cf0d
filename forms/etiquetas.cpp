#include "etiquetas.h"

#include <QLabel>

void AjustaEtiquetas(QWidget* Forma) {
  for (QLabel* Etiqueta : Forma->findChildren<QLabel*>()) {
    if (Etiqueta->frameShape() != QFrame::NoFrame || Etiqueta->wordWrap()) continue;
    if (Etiqueta->text().isEmpty()) continue;
    Etiqueta->ensurePolished();
    const int Ancho = Etiqueta->sizeHint().width();
    if (Ancho > Etiqueta->width()) Etiqueta->resize(Ancho, Etiqueta->height());
  }
}
