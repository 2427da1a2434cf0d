#include "kurl.h"

#include <QMouseEvent>

#include "enlace_accesible.h"
#include "shell.h"

TKURL::TKURL(QWidget* Padre) : QWidget(Padre), Etiqueta(new QLabel(this)) {
  InstalaAccesibleEnlace<TKURL, &TKURL::URL>();
  Etiqueta->setObjectName("EtiquetaURL");
  Etiqueta->setTextFormat(Qt::PlainText);
  // The face and size stay the form's; only the colour and the line are the
  // link's. The rule names the label itself: a hint takes its style from its
  // widget's sheet, and a rule for every widget would make the hint a link too.
  Etiqueta->setStyleSheet("#EtiquetaURL { color: blue; text-decoration: underline; }");
  Etiqueta->move(0, 0);
  Etiqueta->installEventFilter(this);
  setCursor(Qt::PointingHandCursor);
}

void TKURL::PonURL(const QString& Valor) {
  Direccion = Valor;
  Etiqueta->setText(Valor);
  Etiqueta->adjustSize();
}

bool TKURL::eventFilter(QObject* Objeto, QEvent* Evento) {
  if (Objeto == Etiqueta && Evento->type() == QEvent::MouseButtonRelease) {
    auto* Raton = static_cast<QMouseEvent*>(Evento);
    if (Raton->button() == Qt::LeftButton && Etiqueta->rect().contains(Raton->position().toPoint()))
      Abre();
  }
  return QWidget::eventFilter(Objeto, Evento);
}

void TKURL::Abre() {
  ShellExecute(this, "open", Direccion, SW_SHOWMAXIMIZED);
}
