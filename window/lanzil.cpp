#include "lanzil.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLayout>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "acercade.h"
#include "aplicacion.h"
#include "ayuda.h"
#include "bussesion.h"
#include "centrado.h"
#include "colores.h"
#include "estilo.h"
#include "etiquetas.h"
#include "extended.h"
#include "menus.h"
#include "pestanas.h"
#include "pulsacion.h"
#include "teclasalt.h"
#include "textoentero.h"
#include "traducciones.h"

TForm1* Form1 = nullptr;

// Outside any namespace, as Qt requires: the pictures, icon and help live in a
// static library, whose resource registration nothing else would pull in.
static void RegistraRecursos() {
  Q_INIT_RESOURCE(lanzil);
}

TForm1::TForm1(QWidget* Padre) : QMainWindow(Padre) {
  // Set before the form is built, because FormCreate already draws through it.
  Form1 = this;
  setupUi(this);
  // Fixed frame with close box and minimise button, no maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // The page control is fixed at 433 x 253, so the window is that below the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  AjustaEtiquetas(this);
  AjustaMenus(this);
  // The estimate is wider than its box: its hint gives it whole.
  PistaConTextoEntero(EValorPIActualVer);
  PistaConTextoEntero(EValorPiActualSV);
  CentraAlMostrar(this);
  PageControl1->setCurrentIndex(0);
  PageControl1->setFocus();
  if (Aplicacion) Aplicacion->PonPrincipal(this);
  // Runs before any message loop: an error here gets the same box as one that
  // escapes a handler, and the window is still made.
  try {
    FormCreate(this);
  } catch (const std::exception& Error) {
    if (!Aplicacion) throw;
    Aplicacion->MuestraError(Error.what());
  }
}

TForm1::~TForm1() {
  if (Aplicacion) Aplicacion->QuitaPrincipal(this);
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::closeEvent(QCloseEvent* Evento) {
  // The main window is never hidden by closing: the program is asked to end,
  // and it ends when its main loop next takes control.
  if (Aplicacion && Aplicacion->Principal() == this) {
    Evento->ignore();
    Aplicacion->Terminar();
    return;
  }
  QMainWindow::closeEvent(Evento);
}

void TForm1::Salir1Click(QObject*) try { close(); } catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::AcercadeLanzil1Click(QObject*) try {
  if (AboutBox) AboutBox->MuestraModal();
} catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::Unpocodehistoria1Click(QObject*) try {
  MuestraTemaAyuda("historia");
} catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void TForm1::Comofuncionaelprograma1Click(QObject*) try {
  MuestraTemaAyuda("programa");
} catch (const std::exception& Error) {
  ErrorEnManejador(Error);
}

void MuestraTemaAyuda(const char* Tema) {
  if (!Aplicacion || Aplicacion->HelpCommand(HELP_CONTENTS, 0) == 0) return;
  char Macro[256];
  std::snprintf(Macro, sizeof Macro, "JumpID(\"\",\"%s\")", Tema);
  Aplicacion->HelpCommand(HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro));
}

std::unique_ptr<TAplicacion> ArrancaAplicacion(int& argc, char** argv, bool PantallaOculta) {
  IniciaAritmetica();
  if (PantallaOculta && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  SinBusAutolanzado();
  // Qt looks into the runtime folder as it starts, and where XDG_RUNTIME_DIR is
  // unset it makes one of its own (/tmp/runtime-$USER) that would be left
  // behind: a private, empty folder stands in while it starts, and goes then.
  std::unique_ptr<TAplicacion> Programa;
  if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    Programa = std::make_unique<TAplicacion>(argc, argv);
  } else {
    QTemporaryDir Prestada(QDir::tempPath() + QStringLiteral("/lanzil-XXXXXX"));
    if (Prestada.isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Prestada.path()));
    Programa = std::make_unique<TAplicacion>(argc, argv);
    qunsetenv("XDG_RUNTIME_DIR");
  }
  RegistraRecursos();
  TraduceQtAlEspanol(*Programa);
  PulsacionesAccesiblesDiferidas();
  PestanasAccesibles();
  PonEstiloClasico();
  Programa->FijaColoresClasicos();
  DescartaTextoConAlt(*Programa);
  Programa->setApplicationName("lanzil");
  // The desktop entry's name, by which a Wayland compositor finds the icon.
  Programa->setDesktopFileName("org.example.Lanzil");
  Programa->setWindowIcon(QIcon(":/imagenes/icono.xpm"));
  Programa->PonTitulo("Lanzil");
  Programa->PonDescripcion("Estima pi dejando caer agujas sobre un suelo rayado");
  Programa->PonFicheroAyuda("lanzil.hlp");
  return Programa;
}

void CreaVentanas(TAplicacion& Aplicacion) {
  Aplicacion.Posee(new TForm1);
  AboutBox = new TAboutBox;
  Aplicacion.Posee(AboutBox);
}
