#include "formamodal.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <QWindow>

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

void TFormaModal::PonDuena() {
  QWidget* Duena = Aplicacion ? Aplicacion->Principal() : nullptr;
  if (Duena == this || !Duena || !Duena->windowHandle()) {
    // No main window to stand over: every window waits.
    setWindowModality(Qt::ApplicationModal);
    return;
  }
  // Modal to the main window, whose child it is for the window manager (which
  // otherwise sees it as the child of an invisible leader window).
  setWindowModality(Qt::WindowModal);
  create();
  windowHandle()->setTransientParent(Duena->windowHandle());
}

int TFormaModal::MuestraModal() {
  EnlazaBotones();
  QPointer<QWidget> Anterior = QApplication::activeWindow();
  Resultado = 0;
  PonDuena();
  // Centred the first time, on the screen of the window it blocks (not on the
  // first screen, away from it); later it comes back where the user left it
  // (QDialog would centre it again on its own).
  if (!YaMostrada) {
    YaMostrada = true;
    if (QWidget* Duena = Aplicacion ? Aplicacion->Principal() : nullptr;
        Duena && Duena != this && Duena->screen())
      setScreen(Duena->screen());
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
  EnBucle = true;
  while (Resultado == 0) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Resultado == 0 && Aplicacion && Aplicacion->Terminando()) Resultado = 2;
  }
  EnBucle = false;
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

void TFormaModal::changeEvent(QEvent* Evento) {
  QDialog::changeEvent(Evento);
  // A window manager may minimise the form against its hints; minimised, it
  // would leave the program disabled with nothing to show for it. It comes
  // straight back, once the window manager is done with the request.
  if (Evento->type() != QEvent::WindowStateChange || !EnBucle || !isMinimized()) return;
  QTimer::singleShot(0, this, [this] {
    if (!EnBucle || !isMinimized()) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
  });
}
