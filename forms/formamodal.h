#pragma once
// TFormaModal: a form shown modally by a message loop of our own, so that a
// handler pumping messages underneath it (a batch run) waits while it is up,
// and so that it closes at once when the program is marked as terminating.
// It stands over the main window (its transient parent, which it disables while
// it is up) and leaves every other window alone: the help viewer, a separate
// program's window on the original system, stays usable. While it holds the
// program it is never left minimised.
#include <QDialog>

class QCloseEvent;
class QKeyEvent;

class TFormaModal : public QDialog {
  Q_OBJECT

 public:
  explicit TFormaModal(QWidget* Padre = nullptr);

  // Shows the form modally and returns its modal result when it closes:
  // a button's "ModalResult" property when pressed, 2 for the close box, and
  // 2 when the program is found terminating after an event.
  int MuestraModal();
  int ResultadoModal() const { return Resultado; }

 public slots:
  // Esc does nothing: the form has no cancel button.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* Evento) override;
  void changeEvent(QEvent* Evento) override;

 private:
  void EnlazaBotones();
  void PonDuena();
  int Resultado = 0;
  bool YaMostrada = false;
  QPoint PosicionDejada;
  bool BotonesEnlazados = false;
  bool EnBucle = false;
};
