#include "bussesion.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace {

const char* const Variable = "DBUS_SESSION_BUS_ADDRESS";
// An address that libdbus accepts and that no socket answers: a path in a
// folder that never exists.
const char* const NingunBus = "unix:path=/nonexistent/lanzil/sin-bus-de-sesion";
// Set when this program named the stand-in address.
bool Nuestra = false;

}  // namespace

void SinBusAutolanzado() {
  if (!qEnvironmentVariableIsEmpty(Variable)) return;
  // The user's bus of a systemd session, which libdbus finds by itself.
  const QString Carpeta = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!Carpeta.isEmpty() && QFileInfo(Carpeta + QStringLiteral("/bus")).exists()) return;
  qputenv(Variable, NingunBus);
  Nuestra = true;
}

void ConEntornoOriginal(const std::function<void()>& Accion) {
  if (!Nuestra) {
    Accion();
    return;
  }
  qunsetenv(Variable);
  struct Repone {
    ~Repone() { qputenv(Variable, NingunBus); }
  } const AlSalir;
  Accion();
}
