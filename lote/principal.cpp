// lanzil-lote: the batch page's throws from start-up, from the command line and
// on every core.
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "bloques.h"
#include "curva.h"
#include "extended.h"
#include "histograma.h"
#include "hitos.h"
#include "informe.h"
#include "opciones.h"
#include "progreso.h"
#include "recorrido.h"

namespace {

constexpr int SalidaArgumentos = 2;

void Escribe(std::FILE* Salida, const QString& Texto) {
  const QByteArray utf8 = Texto.toUtf8();
  std::fwrite(utf8.constData(), 1, utf8.size(), Salida);
}

int FallaArgumentos(const QString& Mensaje) {
  Escribe(stderr, QStringLiteral("lanzil-lote: %1\nPrueba «lanzil-lote --help» para ver el uso.\n")
                      .arg(Mensaje));
  return SalidaArgumentos;
}

QString NoSePuedeEscribir(const QString& Nombre) {
  return QStringLiteral("No se puede escribir el fichero de la curva «%1»").arg(Nombre);
}

// Refuses, before any throw, a picture that could not be written: a wrong ending,
// a folder, a place where no file can be made. The trial leaves nothing behind.
std::optional<QString> CompruebaCurva(const QString& Nombre) {
  if (!FormatoDe(Nombre))
    return QStringLiteral("El fichero de la curva debe acabar en .svg o .png: «%1»").arg(Nombre);
  if (QFileInfo(Nombre).isDir()) return NoSePuedeEscribir(Nombre);
  QSaveFile prueba(Nombre);
  if (!prueba.open(QIODevice::WriteOnly)) return NoSePuedeEscribir(Nombre);
  prueba.cancelWriting();
  return std::nullopt;
}

// Draws the picture into a temporary file beside the target and puts it in its
// place only when it is whole.
using Dibujo = std::function<bool(QIODevice& Destino, FormatoCurva Formato)>;

bool GuardaCurva(const QString& Nombre, const Dibujo& Dibuja, const char* Programa) {
  // The tool never shows a window, so it needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {const_cast<char*>(Programa), nullptr};
  // Qt's own chatter (a missing runtime folder, fonts) is no business of the
  // user's; the tool reports its failures itself.
  qInstallMessageHandler([](QtMsgType Tipo, const QMessageLogContext&, const QString& Texto) {
    if (Tipo == QtCriticalMsg || Tipo == QtFatalMsg) Escribe(stderr, Texto + QLatin1Char('\n'));
  });
  QGuiApplication aplicacion(argc, argv);
  QSaveFile fichero(Nombre);
  if (!fichero.open(QIODevice::WriteOnly)) return false;
  if (!Dibuja(fichero, *FormatoDe(Nombre))) {
    fichero.cancelWriting();
    return false;
  }
  return fichero.commit();
}

// B experiments of N throws: the three lines of all their throws, their figures, and
// with --csv one row each.
int EjecutaBloques(const OpcionesLote& o, int Hilos, const char* Programa) {
  BarraProgreso barra(stderr, int64_t{o.Tiradas} * o.Bloques);
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  FrecuenciaCortes frecuencia;
  int32_t cortes = 0;
  std::vector<int32_t> primeraTanda;
  RecorreBloques(
      o.Tiradas, o.Bloques, Hilos,
      [&](int64_t primero, const std::vector<int32_t>& tanda) {
        for (int32_t c : tanda) {
          ++frecuencia[c];
          cortes += c;
        }
        if (primero == 0 && o.Csv) primeraTanda = tanda;
      },
      avisos);
  barra.Termina();

  const ResumenBloques resumen = ResumeBloques(o.Tiradas, frecuencia);
  std::string salida = TresLineas({o.Tiradas * o.Bloques, cortes}) + TextoResumen(resumen);
  if (o.Csv) {
    salida += CabeceraCsvBloques();
    if (primeraTanda.size() == static_cast<size_t>(o.Bloques)) {
      salida += FilasCsvBloques(o.Tiradas, 0, primeraTanda);
    } else {
      // Too many to keep: counted again, a stretch at a time, as they are written.
      std::fwrite(salida.data(), 1, salida.size(), stdout);
      salida.clear();
      RecorreBloques(o.Tiradas, o.Bloques, Hilos,
                     [&](int64_t primero, const std::vector<int32_t>& tanda) {
                       const std::string filas = FilasCsvBloques(o.Tiradas, primero, tanda);
                       std::fwrite(filas.data(), 1, filas.size(), stdout);
                     });
    }
  }
  std::fwrite(salida.data(), 1, salida.size(), stdout);
  std::fflush(stdout);

  if (!o.Curva.isEmpty() && !GuardaCurva(
                                o.Curva,
                                [&](QIODevice& destino, FormatoCurva formato) {
                                  return EscribeHistograma(destino, formato, o.Tiradas, frecuencia,
                                                           resumen);
                                },
                                Programa))
    return FallaArgumentos(NoSePuedeEscribir(o.Curva));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();

  QStringList argumentos;
  for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  const LecturaOpciones lectura = LeeOpciones(argumentos);
  switch (lectura.Accion) {
    case AccionLote::Ayuda:
      Escribe(stdout, TextoAyuda());
      return 0;
    case AccionLote::Version:
      Escribe(stdout, TextoVersion());
      return 0;
    case AccionLote::Error:
      return FallaArgumentos(lectura.Mensaje);
    case AccionLote::Ejecutar:
      break;
  }
  const OpcionesLote& o = lectura.Opciones;
  if (!o.Curva.isEmpty())
    if (const auto fallo = CompruebaCurva(o.Curva)) return FallaArgumentos(*fallo);

  const int hilos = o.Hilos > 0 ? o.Hilos : std::max(1, QThread::idealThreadCount());
  if (o.Bloques > 0) return EjecutaBloques(o, hilos, argv[0]);
  BarraProgreso barra(stderr, o.Tiradas);
  AvisosLote avisos;
  avisos.Progreso = [&barra](int64_t hechas) { barra.Muestra(hechas); };
  // The table's counts, and more between them for the picture's lines.
  const std::vector<int32_t> hitos = HitosDe(o.Tiradas);
  const ResultadoLote r = RecorreLote(o.Tiradas, hilos, HitosDensos(o.Tiradas), avisos);
  barra.Termina();

  std::string salida = TresLineas(r.Final);
  if (o.Csv) {
    std::vector<Hito> tabla;
    for (const Hito& h : r.Curva)
      if (std::binary_search(hitos.begin(), hitos.end(), h.Tiradas)) tabla.push_back(h);
    salida += TablaCsv(tabla);
  }
  std::fwrite(salida.data(), 1, salida.size(), stdout);
  std::fflush(stdout);

  if (!o.Curva.isEmpty() && !GuardaCurva(
                                o.Curva,
                                [&r, &o](QIODevice& destino, FormatoCurva formato) {
                                  return EscribeCurva(destino, formato, r.Curva, o.Tiradas);
                                },
                                argv[0]))
    return FallaArgumentos(NoSePuedeEscribir(o.Curva));
  return 0;
}
