// lanzil-lote: the batch page's throws from start-up, from the command line and
// on every core.
#include <QBuffer>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "bloques.h"
#include "causas.h"
#include "curva.h"
#include "destino.h"
#include "extended.h"
#include "histograma.h"
#include "hitos.h"
#include "informe.h"
#include "opciones.h"
#include "progreso.h"
#include "recorrido.h"
#include "salida.h"
#include "senales.h"

namespace {

void Escribe(std::FILE* Salida, const QString& Texto) {
  const QByteArray utf8 = Texto.toUtf8();
  std::fwrite(utf8.constData(), 1, utf8.size(), Salida);
  std::fflush(Salida);
}

void Avisa(const QString& Mensaje) {
  Escribe(stderr, QStringLiteral("lanzil-lote: %1\n").arg(Mensaje));
}

int FallaArgumentos(const QString& Mensaje) {
  Escribe(stderr, QStringLiteral("lanzil-lote: %1\nPrueba «lanzil-lote --help» para ver el uso.\n")
                      .arg(Mensaje));
  return SalidaArgumentos;
}

QString NoSePuedeEscribir(const QString& Nombre, const QString& Causa) {
  return QStringLiteral("No se puede escribir el fichero de la curva «%1»: %2").arg(Nombre, Causa);
}

// Standard output, written whole or reported once, with the exit code of its own.
class SalidaEstandar {
 public:
  explicit SalidaEstandar(bool Abierta) : Fallo(Abierta ? 0 : EBADF) {}
  void Escribe(std::string_view Texto) {
    if (!Fallo) Fallo = EscribeSalida(Texto);
  }
  int Termina() const {
    if (!Fallo) return 0;
    Avisa(QStringLiteral("No se puede escribir en la salida estándar: %1").arg(CausaDe(Fallo)));
    return SalidaEstandarPerdida;
  }

 private:
  int Fallo;
};

int Publica(bool Abierta, const QString& Texto) {
  SalidaEstandar salida(Abierta);
  salida.Escribe(Texto.toStdString());
  return salida.Termina();
}

// The pictures need fonts and a paint device, but no display: always offscreen,
// whatever platform the environment asks for. Made before any throw, so that
// nothing about it can fail after the run.
std::unique_ptr<QGuiApplication> AplicacionSinPantalla(const char* Programa) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own chatter (a missing runtime folder, fonts) is no business of the
  // user's; the tool reports its failures itself.
  qInstallMessageHandler([](QtMsgType Tipo, const QMessageLogContext&, const QString& Texto) {
    if (Tipo == QtCriticalMsg || Tipo == QtFatalMsg) Escribe(stderr, Texto + QLatin1Char('\n'));
  });
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(Programa), nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

void AvisaHilosNegados(int Negados) {
  if (Negados > 0)
    Avisa(QStringLiteral("el sistema no dejó crear %1 hilos; las cifras no cambian, pero la cuenta "
                         "tardó más")
              .arg(Negados));
}

// A picture drawn in memory and then handed whole to its file; false, with the
// message given, when it could not be written.
using Dibujo = std::function<bool(QIODevice& Destino, FormatoCurva Formato)>;

bool GuardaCurva(const QString& Nombre, DestinoFichero& Destino, const Dibujo& Dibuja) {
  QByteArray datos;
  QBuffer memoria(&datos);
  memoria.open(QIODevice::WriteOnly);
  std::optional<QString> causa = QStringLiteral("no se pudo dibujar");
  if (Dibuja(memoria, *FormatoDe(Nombre))) causa = Destino.Guarda(datos);
  if (causa) Avisa(NoSePuedeEscribir(Nombre, *causa));
  return !causa;
}

// B experiments of N throws: the three lines of all their throws, their figures, and
// with --csv one row each.
int EjecutaBloques(const OpcionesLote& o, int Hilos, DestinoFichero& Destino) {
  BarraProgreso barra(stderr, int64_t{o.Tiradas} * o.Bloques);
  AnotaLineaDeProgreso(barra.Terminal());
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  FrecuenciaCortes frecuencia;
  int32_t cortes = 0;
  std::vector<int32_t> primeraTanda;
  const int negados = RecorreBloques(
      o.Tiradas, o.Bloques, Hilos,
      [&](int64_t primero, const std::vector<int32_t>& tanda) {
        AnotaCortes(frecuencia, tanda);
        for (int32_t c : tanda) cortes += c;
        if (primero == 0 && o.Csv) primeraTanda = tanda;
      },
      avisos);
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(negados);
  const ResumenBloques resumen = ResumeBloques(o.Tiradas, frecuencia);

  // The picture first: it holds a temporary file, which the figures' writes must
  // not outlive if a closed pipe ends the process.
  const bool curva =
      o.Curva.isEmpty() || GuardaCurva(o.Curva, Destino, [&](QIODevice& d, FormatoCurva f) {
        return EscribeHistograma(d, f, o.Tiradas, frecuencia, resumen);
      });

  SalidaEstandar salida(true);
  salida.Escribe(TresLineas({o.Tiradas * o.Bloques, cortes}) + TextoResumen(resumen));
  if (o.Csv) {
    salida.Escribe(CabeceraCsvBloques());
    if (primeraTanda.size() == static_cast<size_t>(o.Bloques)) {
      salida.Escribe(FilasCsvBloques(o.Tiradas, 0, primeraTanda));
    } else {
      // Too many to keep: counted again, a stretch at a time, as they are written.
      RecorreBloques(o.Tiradas, o.Bloques, Hilos,
                     [&](int64_t primero, const std::vector<int32_t>& tanda) {
                       salida.Escribe(FilasCsvBloques(o.Tiradas, primero, tanda));
                     });
    }
  }
  const int publicada = salida.Termina();
  return curva ? publicada : SalidaArgumentos;
}

}  // namespace

int main(int argc, char** argv) {
  const bool salidaAbierta = GuardaDescriptores();
  PreparaSenales();
  IniciaAritmetica();

  QStringList argumentos;
  for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  const LecturaOpciones lectura = LeeOpciones(argumentos);
  switch (lectura.Accion) {
    case AccionLote::Ayuda:
      return Publica(salidaAbierta, TextoAyuda());
    case AccionLote::Version:
      return Publica(salidaAbierta, TextoVersion());
    case AccionLote::Error:
      return FallaArgumentos(lectura.Mensaje);
    case AccionLote::Ejecutar:
      break;
  }
  const OpcionesLote& o = lectura.Opciones;
  // Nothing to write the figures to: no reason to make the throws.
  if (!salidaAbierta) return Publica(false, {});

  DestinoFichero destino;
  std::unique_ptr<QGuiApplication> aplicacion;
  if (!o.Curva.isEmpty()) {
    if (!FormatoDe(o.Curva))
      return FallaArgumentos(
          QStringLiteral("El fichero de la curva debe acabar en .svg o .png: «%1»").arg(o.Curva));
    if (const auto causa = destino.Prepara(o.Curva))
      return FallaArgumentos(NoSePuedeEscribir(o.Curva, *causa));
    aplicacion = AplicacionSinPantalla(argv[0]);
  }

  const int hilos = o.Hilos > 0 ? o.Hilos : std::max(1, QThread::idealThreadCount());
  if (o.Bloques > 0) return EjecutaBloques(o, hilos, destino);
  BarraProgreso barra(stderr, o.Tiradas);
  AnotaLineaDeProgreso(barra.Terminal());
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  // The table's counts, and more between them for the picture's lines.
  const std::vector<int32_t> hitos = HitosDe(o.Tiradas);
  const ResultadoLote r = RecorreLote(o.Tiradas, hilos, HitosDensos(o.Tiradas), avisos);
  barra.Termina();
  AnotaLineaDeProgreso(nullptr);
  AvisaHilosNegados(r.HilosNegados);

  // The picture first, as above.
  const bool curva =
      o.Curva.isEmpty() || GuardaCurva(o.Curva, destino, [&](QIODevice& d, FormatoCurva f) {
        return EscribeCurva(d, f, r.Curva, o.Tiradas);
      });

  std::string texto = TresLineas(r.Final);
  if (o.Csv) {
    std::vector<Hito> tabla;
    for (const Hito& h : r.Curva)
      if (std::binary_search(hitos.begin(), hitos.end(), h.Tiradas)) tabla.push_back(h);
    texto += TablaCsv(tabla);
  }
  SalidaEstandar salida(true);
  salida.Escribe(texto);
  const int publicada = salida.Termina();
  return curva ? publicada : SalidaArgumentos;
}
