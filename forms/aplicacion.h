#pragma once
// TAplicacion: our application object. It keeps the title and the help file,
// owns the program's windows, runs the program's own message loop, marks the
// program as terminating when the quit event is taken, and shows the error box
// for an error that escapes a handler.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "vigia.h"

class TAplicacion : public QApplication {
  Q_OBJECT

 public:
  TAplicacion(int& argc, char** argv);
  ~TAplicacion() override;

  QString Titulo() const { return TituloAplicacion; }
  void PonTitulo(const QString& Titulo) { TituloAplicacion = Titulo; }
  // What a screen reader tells of the program, beside its title.
  QString Descripcion() const { return DescripcionAplicacion; }
  void PonDescripcion(const QString& Texto) { DescripcionAplicacion = Texto; }
  QString FicheroAyuda() const { return NombreFicheroAyuda; }
  void PonFicheroAyuda(const QString& Fichero) { NombreFicheroAyuda = Fichero; }

  // The classic palette for good: set now, and again whenever anything
  // replaces it.
  void FijaColoresClasicos();

  // The main window is the first window that asks to be it.
  QWidget* Principal() const { return VentanaPrincipal; }
  void PonPrincipal(QWidget* Ventana);
  void QuitaPrincipal(QWidget* Ventana);

  // A window that the application destroys at shut-down, in reverse order.
  void Posee(QWidget* Ventana) { Ventanas.push_back(Ventana); }

  // Asks the program to end: posts the quit event. Whichever message pump
  // delivers it sets the mark; nested pumps (a batch run) go on regardless.
  void Terminar();
  bool Terminando() const { return MarcaTerminando; }
  // Clears the mark, so that each widget test starts from a running program.
  void AnulaTerminar() { MarcaTerminando = false; }

  // The main message loop: shows the main window, then handles events,
  // waiting for them, until the program is marked as terminating.
  void Ejecuta();
  // One message pass: every event already queued, without waiting; while a
  // popup menu is open, it waits on, handling events, until the menu closes.
  void ProcesaMensajes();
  // False only when a message pass would find nothing to handle: a few
  // nanoseconds against the pass's microsecond. Without the queue watcher's
  // hook it is always true.
  bool HayMensajes() { return Vigia.HayAlgo(); }
  // The same with the next timer's deadline read now, for checks that are
  // microseconds apart (a batch run's stretches) rather than nanoseconds.
  bool HayMensajesYa() { return Vigia.HayAlgoYa(); }
  bool VigiaEnganchada() const { return Vigia.Enganchado(); }
  // Shut-down: destroys the windows, then tells the help engine to quit.
  void Cierra();

  // A help command for the active window's help file, or the application's.
  int HelpCommand(unsigned Orden, uintptr_t Datos);

  // Shows the error box for the message of an error that escaped a handler.
  void MuestraError(const std::string& Mensaje);
  // Shows a notice: the same box with the information icon.
  void MuestraAviso(const QString& Texto);

  bool notify(QObject* Receptor, QEvent* Evento) override;

 protected:
  bool event(QEvent* Evento) override;
  void customEvent(QEvent* Evento) override;
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

 private:
  QString TituloAplicacion;
  QString DescripcionAplicacion;
  QString NombreFicheroAyuda;
  QWidget* VentanaPrincipal = nullptr;
  std::vector<QWidget*> Ventanas;
  bool MarcaTerminando = false;
  bool PaletaFijada = false;
  bool HojaQuitandose = false;
  bool Cerrada = false;
  TVigiaCola Vigia;
  // Events handled, and how many there were when a wait last began.
  uint64_t Entregados = 0;
  uint64_t EntregadosAlEsperar = 0;
};

// The one application object of the process, set while it exists.
extern TAplicacion* Aplicacion;

// For the catch of a handler's function-try-block: shows the error box for an
// error that escaped the handler's body. Handlers catch their errors in their own
// frame because Qt's widget code is built without exception support: an error
// unwinding through it skips its clean-up (QApplication::notify's copies of a
// mouse event leak each time). The catch in TAplicacion::notify stays, for an
// error from anywhere else.
void ErrorEnManejador(const std::exception& Error);

// The error box's text: the message with a full stop added when its last
// character lies above "." in character order.
std::string TextoCajaError(std::string Mensaje);

// The box itself, replaceable so that tests need no one to press OK. The
// default is a stop-icon message box with one OK button, application-modal.
using CajaError = std::function<void(const QString& Titulo, const QString& Texto)>;
CajaError PonCajaError(CajaError Nueva);
// The notice box, replaceable in the same way.
CajaError PonCajaAviso(CajaError Nueva);
