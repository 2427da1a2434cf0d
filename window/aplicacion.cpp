#include "aplicacion.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <exception>
#include <utility>

#include "ayuda.h"

TAplicacion* Aplicacion = nullptr;

namespace {

// The quit message of our loops: posted by Terminar, taken by any pump.
const QEvent::Type EventoSalida = static_cast<QEvent::Type>(QEvent::registerEventType());

// Watches a window for its first seconds on screen, keeping it centred with its
// frame. The window manager's frame becomes known some time after the window is
// mapped, often with no event to say so, and the manager may change it once
// more (openbox redecorates after reading the window's hints). So for three
// seconds the window is looked at on its own events and every 50 ms, and centred
// again whenever its frame differs from the one it was centred with. A move by
// anyone else with the frame unchanged (the user dragging it) or hiding it ends
// the watch, and so does the end of the three seconds. Without a window manager no frame
// ever appears and the first estimate stands.
class TCentrador : public QObject {
 public:
  explicit TCentrador(QWidget* Ventana) : QObject(Ventana), Ventana(Ventana) {
    Mirada.setInterval(50);
    connect(&Mirada, &QTimer::timeout, this, [this] { Mira(); });
  }

  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    if (Objeto != Ventana || Terminado) return false;
    switch (Evento->type()) {
      case QEvent::Show:
        if (!Desde.isValid() && !Evento->spontaneous()) {
          Desde.start();
          Mirada.start();
          Centra();
        }
        break;
      case QEvent::Move:
        if (Desde.isValid() && Ventana->frameGeometry().size() == TamanoMarco &&
            Ventana->pos() != PuestaMarco)
          Termina();
        else
          Mira();
        break;
      case QEvent::Paint:
      case QEvent::WindowActivate:
      case QEvent::Resize:
        Mira();
        break;
      case QEvent::Hide:
        if (Desde.isValid()) Termina();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr qint64 PlazoCentrado = 3000;  // ms

  void Mira() {
    if (Terminado || !Desde.isValid()) return;
    if (Desde.hasExpired(PlazoCentrado)) return Termina();
    if (Ventana->frameGeometry().size() != TamanoMarco && Recentrados < 8) {
      ++Recentrados;
      Centra();
    }
  }
  void Centra() {
    QScreen* Pantalla = Ventana->screen();
    if (!Pantalla) return;
    TamanoMarco = Ventana->frameGeometry().size();
    PuestaMarco = PosicionCentrada(TamanoMarco, Pantalla->geometry());
    Ventana->move(PuestaMarco);
  }
  void Termina() {
    Terminado = true;
    Mirada.stop();
    deleteLater();
  }

  QWidget* Ventana;
  QTimer Mirada;
  QElapsedTimer Desde;
  QPoint PuestaMarco;
  QSize TamanoMarco;
  int Recentrados = 0;
  bool Terminado = false;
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
