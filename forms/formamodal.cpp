#include "formamodal.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include "aplicacion.h"
#include "centrado.h"

TFormaModal::TFormaModal(QWidget* Padre) : QDialog(Padre) {}

void TFormaModal::EnlazaBotones() {
  if (BotonesEnlazados) return;
  BotonesEnlazados = true;
  for (QPushButton* Boton : findChildren<QPushButton*>()) {
    const int Valor = Boton->property("ModalResult").toInt();
    if (Valor != 0)
      connect(Boton, &QPushButton::clicked, this, [this, Valor] { Resultado = Valor; });
  }
}

int TFormaModal::MuestraModal() {
  EnlazaBotones();
  QPointer<QWidget> Anterior = QApplication::activeWindow();
  Resultado = 0;
  setWindowModality(Qt::ApplicationModal);
  // Centred the first time; later it comes back where the user left it
  // (QDialog would centre it again on its own).
  if (!YaMostrada) {
    YaMostrada = true;
    CentraAlMostrar(this);
  } else {
    move(PosicionDejada);
  }
  show();
  raise();
  activateWindow();
  // The focus starts on the first control in tab order that takes it.
  for (QWidget* Control = nextInFocusChain(); Control && Control != this;
       Control = Control->nextInFocusChain()) {
    if ((Control->focusPolicy() & Qt::TabFocus) && Control->isEnabled() &&
        Control->isVisibleTo(this)) {
      Control->setFocus(Qt::TabFocusReason);
      break;
    }
  }
  while (Resultado == 0) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Resultado == 0 && Aplicacion && Aplicacion->Terminando()) Resultado = 2;
  }
  const bool EraActiva = isActiveWindow();
  PosicionDejada = pos();
  hide();
  if (EraActiva && Anterior) Anterior->activateWindow();
  return Resultado;
}

void TFormaModal::closeEvent(QCloseEvent* Evento) {
  // The close box ends the modal loop; the loop itself hides the form.
  Evento->ignore();
  if (isVisible()) Resultado = 2;
}
