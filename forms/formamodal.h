#pragma once
// TFormaModal: a form shown modally by a message loop of our own, so that a
// handler pumping messages underneath it (a batch run) waits while it is up,
// and so that it closes at once when the program is marked as terminating.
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

 private:
  void EnlazaBotones();
  int Resultado = 0;
  bool YaMostrada = false;
  QPoint PosicionDejada;
  bool BotonesEnlazados = false;
};
