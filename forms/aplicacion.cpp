#include "aplicacion.h"

#include <QAbstractEventDispatcher>
#include <QAccessibleObject>
#include <QEvent>
#include <QFont>
#include <QMessageBox>
#include <QVariant>
#include <exception>
#include <utility>

#include "ayuda.h"
#include "colores.h"
#include "reemplazable.h"

TAplicacion* Aplicacion = nullptr;

namespace {

// The quit message of our loops: posted by Terminar, taken by any pump.
const QEvent::Type EventoSalida = static_cast<QEvent::Type>(QEvent::registerEventType());

void CajaErrorNormal(const QString& Titulo, const QString& Texto) {
  QMessageBox Caja(QMessageBox::Critical, Titulo, Texto, QMessageBox::Ok);
  Caja.setWindowModality(Qt::ApplicationModal);
  Caja.exec();
}

TReemplazable<void(const QString&, const QString&)> CajaActual{CajaErrorNormal};

void CajaAvisoNormal(const QString& Titulo, const QString& Texto) {
  QMessageBox Caja(QMessageBox::Information, Titulo, Texto, QMessageBox::Ok);
  Caja.setWindowModality(Qt::ApplicationModal);
  Caja.exec();
}

TReemplazable<void(const QString&, const QString&)> AvisoActual{CajaAvisoNormal};

// Qt's own Unix dispatcher rather than glib's, whose wake-up the queue watcher
// knows. A QT_NO_GLIB that the environment already sets (empty, for glib) is
// left as it is; ours is taken away again once the dispatcher exists, so that no
// program started from here inherits it.
bool NoGlibNuestro = false;

int& EligeDespachador(int& argc) {
  NoGlibNuestro = !qEnvironmentVariableIsSet("QT_NO_GLIB");
  if (NoGlibNuestro) qputenv("QT_NO_GLIB", "1");
  return argc;
}

// The program to a screen reader: named by its title and described in its
// own words, where Qt would give the name it files its data under and the
// path of its binary.
class AccesibleAplicacion : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text Que) const override {
    if (Aplicacion && Que == QAccessible::Name && !Aplicacion->Titulo().isEmpty())
      return Aplicacion->Titulo();
    if (Aplicacion && Que == QAccessible::Description) return Aplicacion->Descripcion();
    return QAccessibleApplication::text(Que);
  }
};

QAccessibleInterface* FabricaAplicacion(const QString& Clase, QObject* Objeto) {
  if (Clase == QLatin1String("TAplicacion") && Objeto == qApp) return new AccesibleAplicacion;
  return nullptr;
}

}  // namespace

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(EligeDespachador(argc), argv) {
  Aplicacion = this;
  static const bool Accesible = (QAccessible::installFactory(FabricaAplicacion), true);
  (void)Accesible;
  if (NoGlibNuestro) qunsetenv("QT_NO_GLIB");
  Vigia.Engancha();
  // A loop that waits for events (the main loop, a modal form's, a held menu's)
  // tests its condition after each pass. Qt's Unix dispatcher would go on to
  // sleep after sending posted events, even when one of them met that condition
  // and a nested pass had read the wake-up: so a wait that handled anything
  // returns instead of sleeping, as glib's dispatcher does.
  installEventFilter(this);
  if (QAbstractEventDispatcher* Despachador = QAbstractEventDispatcher::instance()) {
    connect(Despachador, &QAbstractEventDispatcher::aboutToBlock, this, [this, Despachador] {
      if (Entregados != EntregadosAlEsperar) {
        EntregadosAlEsperar = Entregados;
        Despachador->interrupt();
      }
    });
  }
  // The forms name the classic face; where it is missing, one of its widths.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Nimbus Sans"});
  // Closing the last window must not end a loop: ending is our own mark.
  setQuitOnLastWindowClosed(false);
}

TAplicacion::~TAplicacion() {
  Cierra();
  if (Aplicacion == this) Aplicacion = nullptr;
}

void TAplicacion::PonPrincipal(QWidget* Ventana) {
  if (!VentanaPrincipal) VentanaPrincipal = Ventana;
}

void TAplicacion::QuitaPrincipal(QWidget* Ventana) {
  if (VentanaPrincipal == Ventana) VentanaPrincipal = nullptr;
}

void TAplicacion::Terminar() {
  postEvent(this, new QEvent(EventoSalida));
}

void TAplicacion::FijaColoresClasicos() {
  PaletaFijada = true;
  PonColoresClasicos();
}

bool TAplicacion::event(QEvent* Evento) {
  // A desktop's theme may hand the application its palette after start-up
  // (qt6ct does, once its settings are read, and again when they change): the
  // classic one, once set, comes straight back.
  if (Evento->type() == QEvent::ApplicationPaletteChange && PaletaFijada &&
      !EsPaletaClasica(palette()))
    PonColoresClasicos();
  return QApplication::event(Evento);
}

void TAplicacion::customEvent(QEvent* Evento) {
  if (Evento->type() == EventoSalida) {
    MarcaTerminando = true;
    return;
  }
  QApplication::customEvent(Evento);
}

bool TAplicacion::eventFilter(QObject*, QEvent* Evento) {
  ++Entregados;
  // A desktop's theme may also hand the application a style sheet (qt6ct's
  // stock ones turn the selected tab's caption white and take the boxes'
  // sunken frames away): the program has none of its own, so whatever sheet
  // appears goes again, from the queue, since the style it wraps is in use
  // right now. Qt restyles every widget when a sheet comes, and polishes each
  // widget first shown under one.
  const QEvent::Type Tipo = Evento->type();
  if ((Tipo == QEvent::StyleChange || Tipo == QEvent::Polish) && !HojaQuitandose &&
      !styleSheet().isEmpty()) {
    HojaQuitandose = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          HojaQuitandose = false;
          setStyleSheet(QString());
        },
        Qt::QueuedConnection);
  }
  return false;
}

void TAplicacion::Ejecuta() {
  if (VentanaPrincipal) VentanaPrincipal->show();
  while (!MarcaTerminando) {
    processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TAplicacion::ProcesaMensajes() {
  processEvents(QEventLoop::AllEvents);
  // A menu held open holds its caller, as the classic menu loop holds the
  // pass that opened it: every event is still handled, and the thread sleeps
  // between them. (Every popup of the program is a menu.)
  while (activePopupWidget()) processEvents(QEventLoop::WaitForMoreEvents);
  Vigia.TrasPasada();
}

void TAplicacion::Cierra() {
  if (Cerrada) return;
  Cerrada = true;
  while (!Ventanas.empty()) {
    QWidget* Ventana = Ventanas.back();
    Ventanas.pop_back();
    delete Ventana;
  }
  // Sent always, whether or not help was ever shown.
  const QByteArray Fichero = NombreFicheroAyuda.toLocal8Bit();
  WinHelp(nullptr, Fichero.constData(), HELP_QUIT, 0);
}

int TAplicacion::HelpCommand(unsigned Orden, uintptr_t Datos) {
  // The active window's own help file when it names one, else the application's.
  QWidget* Dueno = VentanaPrincipal;
  QString Fichero = NombreFicheroAyuda;
  if (QWidget* Activa = activeWindow()) {
    const QString Propio = Activa->property("HelpFile").toString();
    if (!Propio.isEmpty() && Activa->testAttribute(Qt::WA_WState_Created)) {
      Dueno = Activa;
      Fichero = Propio;
    }
  }
  if (Fichero.isEmpty()) return 0;
  const QByteArray Nombre = Fichero.toLocal8Bit();
  return WinHelp(Dueno, Nombre.constData(), Orden, Datos);
}

std::string TextoCajaError(std::string Mensaje) {
  if (!Mensaje.empty() && static_cast<unsigned char>(Mensaje.back()) > '.') Mensaje += '.';
  return Mensaje;
}

CajaError PonCajaError(CajaError Nueva) {
  return CajaActual.Pon(std::move(Nueva));
}

void TAplicacion::MuestraError(const std::string& Mensaje) {
  const std::string Texto = TextoCajaError(Mensaje);
  QString Mostrado = QString::fromUtf8(Texto);
  if (Mostrado.contains(QChar::ReplacementCharacter)) Mostrado = QString::fromLatin1(Texto);
  CajaActual(TituloAplicacion, Mostrado);
}

CajaError PonCajaAviso(CajaError Nueva) {
  return AvisoActual.Pon(std::move(Nueva));
}

void TAplicacion::MuestraAviso(const QString& Texto) {
  AvisoActual(TituloAplicacion, Texto);
}

void ErrorEnManejador(const std::exception& Error) {
  if (Aplicacion) Aplicacion->MuestraError(Error.what());
}

bool TAplicacion::notify(QObject* Receptor, QEvent* Evento) {
  try {
    return QApplication::notify(Receptor, Evento);
  } catch (const std::exception& Error) {
    // The handler ends here; the program carries on with the next event.
    MuestraError(Error.what());
  }
  return false;
}
