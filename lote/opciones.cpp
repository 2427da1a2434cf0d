#include "opciones.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

#include "error.h"
#include "textos.h"

namespace {

// A count read as the batch page reads its box, but here a text that is no
// number, or a number out of range, is refused instead of becoming 1.
struct Cuenta {
  std::optional<int32_t> Valor;
  bool EsNumero = false;  // digits, maybe signed, though out of range
};

Cuenta LeeCuenta(const QString& Texto, int32_t Minimo, int32_t Maximo) {
  Cuenta c;
  try {
    const int32_t n = LeeEntero(Texto.toStdString());
    c.EsNumero = true;
    if (n >= Minimo && n <= Maximo) c.Valor = n;
  } catch (const ErrorLanzil&) {
    static const QRegularExpression entero(QStringLiteral("^ *[+-]?[0-9]+$"));
    c.EsNumero = entero.match(Texto).hasMatch();
  }
  return c;
}

QString MensajeCuenta(const QString& Que, const QString& Texto, int32_t Minimo, int32_t Maximo,
                      bool EsNumero) {
  if (!EsNumero) return QStringLiteral("%1 debe ser un número entero: «%2»").arg(Que, Texto);
  return QStringLiteral("%1 debe estar entre %2 y %3: «%4»")
      .arg(Que, QString::number(Minimo), QString::number(Maximo), Texto);
}

LecturaOpciones Falla(const QString& Mensaje) {
  LecturaOpciones l;
  l.Accion = AccionLote::Error;
  l.Mensaje = Mensaje;
  return l;
}

}  // namespace

LecturaOpciones LeeOpciones(const QStringList& Argumentos) {
  QCommandLineParser analizador;
  analizador.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  const QCommandLineOption ayuda({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
  const QCommandLineOption hilos(QStringLiteral("hilos"), {}, QStringLiteral("K"));
  const QCommandLineOption curva(QStringLiteral("curva"), {}, QStringLiteral("FICHERO"));
  const QCommandLineOption csv(QStringLiteral("csv"), {});
  analizador.addOptions({ayuda, version, hilos, curva, csv});

  // The parser wants the program's name first.
  if (!analizador.parse(QStringList{QStringLiteral("lanzil-lote")} + Argumentos)) {
    const QStringList desconocidas = analizador.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
      const QString nombre = desconocidas.first();
      // "-5" looks like an option to the parser, but the user meant a count.
      if (LeeCuenta(nombre, 0, 0).EsNumero)
        return Falla(MensajeCuenta(QStringLiteral("El número de tiradas"),
                                   QStringLiteral("-") + nombre, 1, 2147483647, true));
      const QString guiones = nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
      return Falla(QStringLiteral("Opción desconocida: %1%2").arg(guiones, nombre));
    }
    // The only other failure is an option that needs a value and has none,
    // which can only be the last argument.
    for (const QCommandLineOption* o : {&hilos, &curva})
      if (!Argumentos.isEmpty() && Argumentos.last() == QStringLiteral("--") + o->names().first())
        return Falla(QStringLiteral("Falta el valor de --%1").arg(o->names().first()));
    return Falla(QStringLiteral("Argumentos no válidos"));
  }

  LecturaOpciones l;
  if (analizador.isSet(ayuda)) {
    l.Accion = AccionLote::Ayuda;
    return l;
  }
  if (analizador.isSet(version)) {
    l.Accion = AccionLote::Version;
    return l;
  }

  const QStringList posicionales = analizador.positionalArguments();
  if (posicionales.isEmpty()) return Falla(QStringLiteral("Falta el número de tiradas"));
  if (posicionales.size() > 1)
    return Falla(QStringLiteral("Sobra un argumento: «%1»").arg(posicionales.at(1)));

  const Cuenta tiradas = LeeCuenta(posicionales.first(), 1, 2147483647);
  if (!tiradas.Valor)
    return Falla(MensajeCuenta(QStringLiteral("El número de tiradas"), posicionales.first(), 1,
                               2147483647, tiradas.EsNumero));
  l.Opciones.Tiradas = *tiradas.Valor;

  if (analizador.isSet(hilos)) {
    const QString texto = analizador.value(hilos);
    const Cuenta k = LeeCuenta(texto, 1, MaximoHilos);
    if (!k.Valor)
      return Falla(
          MensajeCuenta(QStringLiteral("El número de hilos"), texto, 1, MaximoHilos, k.EsNumero));
    l.Opciones.Hilos = *k.Valor;
  }
  if (analizador.isSet(curva)) {
    l.Opciones.Curva = analizador.value(curva);
    if (l.Opciones.Curva.isEmpty()) return Falla(QStringLiteral("Falta el valor de --curva"));
  }
  l.Opciones.Csv = analizador.isSet(csv);
  l.Accion = AccionLote::Ejecutar;
  return l;
}

QString TextoAyuda() {
  return QStringLiteral(
      "Uso: lanzil-lote [opciones] N\n"
      "\n"
      "Hace las N primeras tiradas de la aguja desde el arranque (1 <= N <= 2147483647),\n"
      "las mismas que la página «Tirar varias veces» de Lanzil, y escribe sus cifras:\n"
      "\n"
      "  Número de Tiradas: N\n"
      "  Número de Cortes: C\n"
      "  Valor de PI actual: 2N/C\n"
      "\n"
      "N se lee como en la página: decimal, o hexadecimal tras «$».\n"
      "\n"
      "Opciones:\n"
      "  --hilos K         reparte las tiradas entre K hilos, de 1 a 1024 (por\n"
      "                    omisión, uno por núcleo); las cifras no dependen de K\n"
      "  --curva FICHERO   dibuja la estimación frente al número de tiradas (eje\n"
      "                    logarítmico), con π y la banda del 95 %; .svg o .png\n"
      "  --csv             escribe, tras las tres líneas, las cifras a las 1, 2, 5,\n"
      "                    10, 20, 50... tiradas y a las N, en CSV\n"
      "  -h, --help        muestra esta ayuda\n"
      "  -v, --version     muestra la versión\n"
      "\n"
      "La banda del 95 % sale del método delta: con p = C/N, el error típico de la\n"
      "estimación 2/p es 2/p² · raíz(p(1 − p)/N), y la banda es la estimación más y\n"
      "menos 1,96 veces ese error.\n"
      "\n"
      "Mientras trabaja, si la salida de errores es un terminal, muestra allí una\n"
      "barra de progreso con las tiradas por segundo y el tiempo que falta.\n"
      "\n"
      "Códigos de salida: 0 si todo va bien, 2 si los argumentos no sirven o el\n"
      "fichero de la curva no se puede escribir.\n");
}

QString TextoVersion() {
  return QStringLiteral("lanzil-lote " LANZIL_VERSION "\n");
}
