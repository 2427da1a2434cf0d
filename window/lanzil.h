#pragma once
// TForm1, the main window: its controls come from resources/lanzil.ui; the
// class holds only the handlers. The page routines and the page state are
// module-level (paginaver.h, paginasv.h) and reach the controls through Form1.
#include <QMainWindow>
#include <memory>

#include "ui_lanzil.h"

class QCloseEvent;
class TAplicacion;

class TForm1 : public QMainWindow, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Padre = nullptr);
  ~TForm1() override;

 public slots:
  // Each handler is given the sender of its event and ignores it, and catches in
  // its own frame the error that escapes its body (see ErrorEnManejador).
  void Salir1Click(QObject* Sender = nullptr);
  void FormCreate(QObject* Sender = nullptr);
  void SBResetVerClick(QObject* Sender = nullptr);
  void SBResetSVClick(QObject* Sender = nullptr);
  void SBTirarSVClick(QObject* Sender = nullptr);
  void SBPararSVClick(QObject* Sender = nullptr);
  void SBTirarVerClick(QObject* Sender = nullptr);
  void AcercadeLanzil1Click(QObject* Sender = nullptr);
  void Unpocodehistoria1Click(QObject* Sender = nullptr);
  void Comofuncionaelprograma1Click(QObject* Sender = nullptr);

 protected:
  void closeEvent(QCloseEvent* Evento) override;
};

// The main window, alive from start-up to shut-down.
extern TForm1* Form1;

// Start-up: the arithmetic as the program sets it, the application object, its
// title "Lanzil", its help file "lanzil.hlp", and the pictures, icon and help
// that the program carries. The widget tests and the benchmarks start the same
// way; they ask for Qt's offscreen platform unless another one is chosen.
std::unique_ptr<TAplicacion> ArrancaAplicacion(int& argc, char** argv, bool PantallaOculta = false);
// Then the program's two windows: Form1 first (its FormCreate runs while it is
// built, and it becomes the main window), then the hidden about box.
void CreaVentanas(TAplicacion& Aplicacion);

// A help menu command: the contents first, then the topic only if that worked.
void MuestraTemaAyuda(const char* Tema);
