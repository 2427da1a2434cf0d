// The drawing module's entry: the pictures behind the plain interface that the
// program loads at run time.
#include <QBuffer>
#include <QGuiApplication>
#include <QThreadPool>
#include <memory>

#include "curva.h"
#include "histograma.h"
#include "interfaz_dibujo.h"

namespace {

std::unique_ptr<QGuiApplication> Aplicacion;

void Escribe(const QString& Texto) {
  const QByteArray utf8 = Texto.toUtf8();
  std::fwrite(utf8.constData(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void Prepara(const char* Programa) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own chatter (a missing runtime folder, fonts) is no business of the
  // user's; the tool reports its failures itself.
  qInstallMessageHandler([](QtMsgType Tipo, const QMessageLogContext&, const QString& Texto) {
    if (Tipo == QtCriticalMsg || Tipo == QtFatalMsg) Escribe(Texto + QLatin1Char('\n'));
  });
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(Programa), nullptr};
  Aplicacion = std::make_unique<QGuiApplication>(argc, argv);
  // Qt's raster engine fills large shapes on the threads of its pool and waits
  // for them; a thread with the default stack (as large as the stack limit)
  // cannot be made under an address-space limit, and the wait would never end.
  // A stack of its own fits wherever the run itself could be made.
  QThreadPool::globalInstance()->setStackSize(2 << 20);
}

template <typename Dibuja>
bool EnMemoria(std::string& Datos, const Dibuja& Dibujo) {
  QByteArray datos;
  QBuffer memoria(&datos);
  memoria.open(QIODevice::WriteOnly);
  if (!Dibujo(memoria)) return false;
  Datos.assign(datos.constData(), datos.size());
  return true;
}

bool Curva(std::string& Datos, FormatoCurva Formato, const std::vector<Hito>& Curva,
           int32_t Tiradas) {
  return EnMemoria(Datos, [&](QIODevice& d) { return EscribeCurva(d, Formato, Curva, Tiradas); });
}

bool Histograma(std::string& Datos, FormatoCurva Formato, int32_t Tiradas,
                const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen) {
  return EnMemoria(Datos, [&](QIODevice& d) {
    return EscribeHistograma(d, Formato, Tiradas, Frecuencia, Resumen);
  });
}

void Termina() {
  Aplicacion.reset();
}

constexpr InterfazDibujo Interfaz{VersionInterfazDibujo, Prepara, Curva, Histograma, Termina};

}  // namespace

extern "C" __attribute__((visibility("default"))) const InterfazDibujo* LanzilInterfazDibujo() {
  return &Interfaz;
}
