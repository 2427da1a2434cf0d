#include "aplicacion.h"

#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QVariant>
#include <exception>
#include <utility>

#include "ayuda.h"

TAplicacion* Aplicacion = nullptr;

namespace {

// The quit message of our loops: posted by Terminar, taken by any pump.
const QEvent::Type EventoSalida = static_cast<QEvent::Type>(QEvent::registerEventType());

// Watches a window from its next show until it stands centred with its frame.
// The window manager's frame is known only some time after the window is
// mapped, and the manager may move the window while it frames it, in either
// order; so the window is centred again whenever the frame it was centred with
// has changed or it stands elsewhere, a few times at most, and left alone once
// it stands centred (or when hidden). Without a window manager the frame never
// appears, and after a few paints the first estimate stands.
class TCentrador : public QObject {
 public:
  explicit TCentrador(QWidget* Ventana) : QObject(Ventana), Ventana(Ventana) {}

  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    if (Objeto != Ventana || Restantes == 0) return false;
    switch (Evento->type()) {
      case QEvent::Show:
        if (Restantes < 0 && !Evento->spontaneous()) {
          Restantes = 20;
          Centra();
        }
        break;
      case QEvent::Paint:
      case QEvent::WindowActivate:
        if (Restantes > 0 && --Restantes == 0) deleteLater();
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
        if (Restantes > 0 && Ventana->frameGeometry().size() != Ventana->size()) {
          if (Ventana->frameGeometry().size() == TamanoMarco && Ventana->pos() == PuestaMarco)
            Termina();
          else if (Recentrados++ < 4)
            Centra();
          else
            Termina();
        }
        break;
      case QEvent::Hide:
        if (Restantes > 0) Termina();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Centra() {
    QScreen* Pantalla = Ventana->screen();
    if (!Pantalla) return;
    TamanoMarco = Ventana->frameGeometry().size();
    PuestaMarco = PosicionCentrada(TamanoMarco, Pantalla->geometry());
    Ventana->move(PuestaMarco);
  }
  void Termina() {
    Restantes = 0;
    deleteLater();
  }

  QWidget* Ventana;
  QPoint PuestaMarco;
  QSize TamanoMarco;
  int Restantes = -1;
  int Recentrados = 0;
};

void CajaErrorNormal(const QString& Titulo, const QString& Texto) {
  QMessageBox Caja(QMessageBox::Critical, Titulo, Texto, QMessageBox::Ok);
  Caja.setWindowModality(Qt::ApplicationModal);
  Caja.exec();
}

CajaError CajaActual = CajaErrorNormal;

}  // namespace

// Outside any namespace, as Qt requires: the pictures, icon and help live in a
// static library, whose resource registration nothing else would pull in.
static void RegistraRecursos() {
  Q_INIT_RESOURCE(lanzil);
}

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  RegistraRecursos();
  Aplicacion = this;
  setApplicationName("lanzil");
  // The forms name the classic face; where it is missing, one of its widths.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "Nimbus Sans"});
  setWindowIcon(QIcon(":/imagenes/icono.xpm"));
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

void TAplicacion::customEvent(QEvent* Evento) {
  if (Evento->type() == EventoSalida) {
    MarcaTerminando = true;
    return;
  }
  QApplication::customEvent(Evento);
}

void TAplicacion::Ejecuta() {
  if (VentanaPrincipal) VentanaPrincipal->show();
  while (!MarcaTerminando) {
    processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TAplicacion::ProcesaMensajes() {
  processEvents(QEventLoop::AllEvents);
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
  CajaError Anterior = std::move(CajaActual);
  CajaActual = Nueva ? std::move(Nueva) : CajaError(CajaErrorNormal);
  return Anterior;
}

void TAplicacion::MuestraError(const std::string& Mensaje) {
  const std::string Texto = TextoCajaError(Mensaje);
  QString Mostrado = QString::fromUtf8(Texto);
  if (Mostrado.contains(QChar::ReplacementCharacter)) Mostrado = QString::fromLatin1(Texto);
  CajaActual(TituloAplicacion, Mostrado);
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

QPoint PosicionCentrada(QSize Ventana, QRect Pantalla) {
  const int x = (Pantalla.width() - Ventana.width()) / 2;
  const int y = (Pantalla.height() - Ventana.height()) / 2;
  return Pantalla.topLeft() + QPoint(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

void CentraEnPantalla(QWidget* Ventana) {
  QScreen* Pantalla = Ventana->screen();
  if (!Pantalla) return;
  Ventana->move(PosicionCentrada(Ventana->frameGeometry().size(), Pantalla->geometry()));
}

void CentraAlMostrar(QWidget* Ventana) {
  Ventana->installEventFilter(new TCentrador(Ventana));
}
