// A screen reader's side of the window, through AT-SPI on the session bus that
// DBUS_SESSION_BUS_ADDRESS names. It finds the program "Lanzil" on the
// accessibility bus, then, with no argument: types a count into the count box,
// presses "Empezar", presses "Empezar" again and "Acerca de Lanzil" during the
// run, closes the box with "OK" and stops the run with "Parar", timing the
// answer to every press. Every press must be answered while the run goes on,
// and the run must really run between them (its throw box grows) and stop at
// "Parar".
//   atspi_pulsa arbol   what the tree tells: the program described in Spanish,
//                       the batch page's estimate whole, the tab bar's tabs
//                       and nothing hidden beside them, and,
//                       once "Un poco de historia" is pressed, the help viewer
//                       a window holding a document; the viewer is left open
//   atspi_pulsa salir   presses "Salir"
// Prints what it saw; exit code 0 when all held, 1 with the reason otherwise.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

const char* const Accesible = "org.a11y.atspi.Accessible";
// Far longer than any answer of a program that answers at once; a press whose
// answer waits on its click waits on the whole run.
constexpr int PlazoRespuestaMs = 5000;

struct Nodo {
  QString Servicio, Ruta, Nombre;
  QStringList Camino;  // the names of its ancestors, the application's first
};

[[noreturn]] void Falla(const QString& Motivo) {
  std::fprintf(stderr, "FALLO: %s\n", qPrintable(Motivo));
  std::exit(1);
}

QDBusConnection BusAccesible() {
  QDBusMessage Pide =
      QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  const QDBusMessage Respuesta = QDBusConnection::sessionBus().call(Pide, QDBus::Block, 20000);
  if (Respuesta.type() != QDBusMessage::ReplyMessage)
    Falla("sin bus de accesibilidad: " + Respuesta.errorMessage());
  const QString Direccion = Respuesta.arguments().value(0).toString();
  QDBusConnection Bus = QDBusConnection::connectToBus(Direccion, "accesibilidad");
  if (!Bus.isConnected()) Falla("no se conecta al bus de accesibilidad " + Direccion);
  return Bus;
}

QDBusMessage Llama(QDBusConnection& Bus, const Nodo& N, const char* Interfaz, const char* Metodo,
                   const QVariantList& Argumentos = {}, int PlazoMs = PlazoRespuestaMs) {
  QDBusMessage Pide = QDBusMessage::createMethodCall(N.Servicio, N.Ruta, Interfaz, Metodo);
  Pide.setArguments(Argumentos);
  return Bus.call(Pide, QDBus::Block, PlazoMs);
}

QString Nombre(QDBusConnection& Bus, const Nodo& N) {
  const QDBusMessage R = Llama(Bus, N, "org.freedesktop.DBus.Properties", "Get",
                               {QString(Accesible), QString("Name")});
  return qvariant_cast<QDBusVariant>(R.arguments().value(0)).variant().toString();
}

QString Rol(QDBusConnection& Bus, const Nodo& N) {
  return Llama(Bus, N, Accesible, "GetRoleName").arguments().value(0).toString();
}

QString Propiedad(QDBusConnection& Bus, const Nodo& N, const char* Cual) {
  const QDBusMessage R =
      Llama(Bus, N, "org.freedesktop.DBus.Properties", "Get", {QString(Accesible), QString(Cual)});
  return qvariant_cast<QDBusVariant>(R.arguments().value(0)).variant().toString();
}

std::vector<Nodo> Hijos(QDBusConnection& Bus, const Nodo& N) {
  std::vector<Nodo> Lista;
  const QDBusMessage R = Llama(Bus, N, Accesible, "GetChildren");
  if (R.type() != QDBusMessage::ReplyMessage) return Lista;
  const QDBusArgument Arg = qvariant_cast<QDBusArgument>(R.arguments().value(0));
  Arg.beginArray();
  while (!Arg.atEnd()) {
    Nodo Hijo;
    QDBusObjectPath Ruta;
    Arg.beginStructure();
    Arg >> Hijo.Servicio >> Ruta;
    Arg.endStructure();
    Hijo.Ruta = Ruta.path();
    Lista.push_back(Hijo);
  }
  Arg.endArray();
  return Lista;
}

void Recorre(QDBusConnection& Bus, const Nodo& N, std::vector<Nodo>& Todos, int Hondo = 0) {
  if (Hondo > 30) return;
  for (Nodo Hijo : Hijos(Bus, N)) {
    Hijo.Nombre = Nombre(Bus, Hijo);
    Hijo.Camino = N.Camino;
    Hijo.Camino << N.Nombre;
    Todos.push_back(Hijo);
    Recorre(Bus, Hijo, Todos, Hondo + 1);
  }
}

// The program's application on the registry, waited for up to 20 seconds.
Nodo Programa(QDBusConnection& Bus) {
  const Nodo Raiz{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "", {}};
  for (int i = 0; i < 200; ++i) {
    for (Nodo App : Hijos(Bus, Raiz)) {
      App.Nombre = Nombre(Bus, App);
      if (App.Nombre == "Lanzil") return App;
    }
    QThread::msleep(100);
  }
  Falla("el programa no aparece en el registro de accesibilidad");
}

// The node named Nombre with an ancestor named Dentro (any, if empty) that
// offers the interface.
std::optional<Nodo> Busca(QDBusConnection& Bus, const std::vector<Nodo>& Todos,
                          const QString& Nombre, const QString& Dentro, const char* Interfaz) {
  for (const Nodo& N : Todos) {
    if (N.Nombre != Nombre || (!Dentro.isEmpty() && !N.Camino.contains(Dentro))) continue;
    const QDBusMessage R = Llama(Bus, N, Accesible, "GetInterfaces");
    if (R.arguments().value(0).toStringList().contains(Interfaz)) return N;
  }
  return std::nullopt;
}

Nodo Necesita(QDBusConnection& Bus, const std::vector<Nodo>& Todos, const QString& Nombre,
              const QString& Dentro, const char* Interfaz) {
  const std::optional<Nodo> N = Busca(Bus, Todos, Nombre, Dentro, Interfaz);
  if (!N) Falla(QString("no se encuentra «%1» con %2").arg(Nombre, Interfaz));
  return *N;
}

// The press of the node's first action; the milliseconds to its answer.
double Pulsa(QDBusConnection& Bus, const Nodo& N) {
  QElapsedTimer Reloj;
  Reloj.start();
  const QDBusMessage R = Llama(Bus, N, "org.a11y.atspi.Action", "DoAction", {0});
  const double Ms = Reloj.nsecsElapsed() / 1e6;
  if (R.type() != QDBusMessage::ReplyMessage)
    Falla(QString("la pulsación de «%1» no tuvo respuesta en %2 ms (%3)")
              .arg(N.Nombre)
              .arg(Ms, 0, 'f', 0)
              .arg(R.errorMessage()));
  std::printf("pulsación de «%s» respondida en %.2f ms\n", qPrintable(N.Nombre), Ms);
  std::fflush(stdout);
  return Ms;
}

long long Tiradas(QDBusConnection& Bus, const Nodo& Caja) {
  const QDBusMessage R = Llama(Bus, Caja, "org.a11y.atspi.Text", "GetText", {0, -1});
  return R.arguments().value(0).toString().toLongLong();
}

// The tree's checks of "atspi_pulsa arbol".
int Arbol(QDBusConnection& Bus, const Nodo& App, const std::vector<Nodo>& Todos) {
  const QString Descripcion = Propiedad(Bus, App, "Description");
  std::printf("el programa: «%s», «%s»\n", qPrintable(App.Nombre), qPrintable(Descripcion));
  if (Descripcion != QString::fromUtf8("Estima pi dejando caer agujas sobre un suelo rayado"))
    Falla("el programa no se describe en español: " + Descripcion);

  // The batch page's estimate box: its text whole, though the box shows its
  // first fifteen characters (empty before any run).
  const Nodo Valor = Necesita(Bus, Todos, "Valor de PI actual", "Tirar varias veces",
                              "org.a11y.atspi.EditableText");
  const QString Estimacion =
      Llama(Bus, Valor, "org.a11y.atspi.Text", "GetText", {0, -1}).arguments().value(0).toString();
  std::printf("el valor de pi: «%s»\n", qPrintable(Estimacion));
  static const QRegularExpression Entera(
      QRegularExpression::anchoredPattern(R"( \d\.\d{14}E[+-]\d{4})"));
  if (!Estimacion.isEmpty() && !Entera.match(Estimacion).hasMatch())
    Falla("la caja del valor de pi no da su texto entero: " + Estimacion);

  // The tab bar: its two tabs, and nothing that is not on screen.
  int Listas = 0;
  for (const Nodo& N : Todos) {
    if (Rol(Bus, N) != "page tab list") continue;
    ++Listas;
    QStringList Vistos;
    for (Nodo Hijo : Hijos(Bus, N)) Vistos << Rol(Bus, Hijo) + " «" + Nombre(Bus, Hijo) + "»";
    std::printf("las pestañas: %s\n", qPrintable(Vistos.join(", ")));
    if (Vistos != QStringList{QString::fromUtf8("page tab «Tirar de una en una»"),
                              QString::fromUtf8("page tab «Tirar varias veces»")})
      Falla("la barra de pestañas no lista solo sus dos pestañas");
  }
  if (Listas != 1) Falla(QString("%1 barras de pestañas").arg(Listas));

  // The help viewer: a window of the program's, holding a document.
  Pulsa(Bus, Necesita(Bus, Todos, "Un poco de historia", "", "org.a11y.atspi.Action"));
  for (int i = 0; i < 100; ++i) {
    for (Nodo Ventana : Hijos(Bus, App)) {
      if (Nombre(Bus, Ventana) != "Ayuda de Lanzil") continue;
      const QString RolVentana = Rol(Bus, Ventana);
      QStringList Dentro;
      for (Nodo Hijo : Hijos(Bus, Ventana)) Dentro << Rol(Bus, Hijo);
      std::printf("la ayuda: %s con %s\n", qPrintable(RolVentana), qPrintable(Dentro.join(", ")));
      if (RolVentana != "frame" || Dentro != QStringList{"document"})
        Falla("la ayuda no es una ventana con un documento");
      return 0;
    }
    QThread::msleep(100);
  }
  Falla("la ayuda no aparece");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Aplicacion(argc, argv);
  QDBusConnection Bus = BusAccesible();
  Nodo App = Programa(Bus);
  std::vector<Nodo> Todos;
  Recorre(Bus, App, Todos);
  const QString Orden = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (Orden == "arbol") return Arbol(Bus, App, Todos);
  if (Orden == "salir") {
    Pulsa(Bus, Necesita(Bus, Todos, "Salir", "", "org.a11y.atspi.Action"));
    return 0;
  }

  const QString Pagina = "Tirar varias veces";
  const Nodo Cuenta =
      Necesita(Bus, Todos, "Tiradas a Realizar", Pagina, "org.a11y.atspi.EditableText");
  const Nodo Empezar = Necesita(Bus, Todos, "Empezar", Pagina, "org.a11y.atspi.Action");
  const Nodo Parar = Necesita(Bus, Todos, "Parar", Pagina, "org.a11y.atspi.Action");
  const Nodo CajaTiradas = Necesita(Bus, Todos, "Número de Tiradas", Pagina, "org.a11y.atspi.Text");
  const Nodo AcercaDe = Necesita(Bus, Todos, "Acerca de Lanzil", "", "org.a11y.atspi.Action");

  Llama(Bus, Cuenta, "org.a11y.atspi.EditableText", "SetTextContents", {QString("1000000000")});
  std::vector<double> Tiempos;
  Tiempos.push_back(Pulsa(Bus, Empezar));
  QThread::msleep(200);
  const long long Primero = Tiradas(Bus, CajaTiradas);
  QThread::msleep(200);
  const long long Segundo = Tiradas(Bus, CajaTiradas);
  if (!(Segundo > Primero && Primero > 0))
    Falla(QString("el run no avanza: %1 y luego %2 tiradas").arg(Primero).arg(Segundo));

  // During the run: "Empezar" again (a nested run) and the about box.
  Tiempos.push_back(Pulsa(Bus, Empezar));
  Tiempos.push_back(Pulsa(Bus, AcercaDe));
  // The box comes up as a window of its own; its OK closes it.
  std::optional<Nodo> Ok;
  for (int i = 0; i < 100 && !Ok; ++i) {
    QThread::msleep(100);
    std::vector<Nodo> Ahora;
    Recorre(Bus, App, Ahora);
    Ok = Busca(Bus, Ahora, "OK", "Acerca de Lanzil", "org.a11y.atspi.Action");
  }
  if (!Ok) Falla("la caja Acerca de no aparece");
  Tiempos.push_back(Pulsa(Bus, *Ok));
  QThread::msleep(200);
  const long long Tercero = Tiradas(Bus, CajaTiradas);
  QThread::msleep(200);
  const long long Cuarto = Tiradas(Bus, CajaTiradas);
  if (!(Cuarto > Tercero && Tercero > Segundo))
    Falla(QString("el run no sigue tras cerrar la caja: %1 y luego %2 tiradas")
              .arg(Tercero)
              .arg(Cuarto));

  Tiempos.push_back(Pulsa(Bus, Parar));
  QThread::msleep(500);
  const long long Quinto = Tiradas(Bus, CajaTiradas);
  QThread::msleep(500);
  const long long Sexto = Tiradas(Bus, CajaTiradas);
  if (Sexto != Quinto)
    Falla(QString("«Parar» no para: %1 y luego %2 tiradas").arg(Quinto).arg(Sexto));

  double Mayor = 0;
  for (double T : Tiempos) Mayor = std::max(Mayor, T);
  std::printf("la respuesta más lenta: %.2f ms; el run hizo %lld tiradas\n", Mayor, Sexto);
  return 0;
}
