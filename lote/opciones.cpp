#include "opciones.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

#include "cuentas.h"
#include "error.h"
#include "textos.h"

namespace {

// A number given on the command line, read as the batch page reads its box; but
// where the page takes 1 for a text that is no number or a number out of range,
// the tool refuses it.
struct Argumento {
  std::optional<int32_t> Valor;
  bool EsNumero = false;  // digits, maybe signed, though out of range
};

Argumento LeeArgumentoEntero(const QString& Texto, int32_t Minimo, int32_t Maximo) {
  Argumento a;
  try {
    const int32_t n = LeeEntero(Texto.toStdString());
    a.EsNumero = true;
    if (n >= Minimo && n <= Maximo) a.Valor = n;
  } catch (const ErrorLanzil&) {
    static const QRegularExpression entero(QStringLiteral("^ *[+-]?[0-9]+$"));
    a.EsNumero = entero.match(Texto).hasMatch();
  }
  return a;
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

// The long options, "--nombre" or "--nombre=valor"; those with a value take the
// next argument when it is not joined by "=".
struct Opcion {
  QString Nombre;
  bool ConValor;
};

const Opcion Opciones[] = {
    {QStringLiteral("help"), false}, {QStringLiteral("version"), false},
    {QStringLiteral("hilos"), true}, {QStringLiteral("curva"), true},
    {QStringLiteral("csv"), false},  {QStringLiteral("bloques"), true},
};

}  // namespace

LecturaOpciones LeeOpciones(const QStringList& Argumentos) {
  // Every argument is looked at before any is judged, so that help and version
  // win over a mistake elsewhere on the line; the first mistake is the one told.
  std::optional<QString> fallo;
  auto anota = [&fallo](const QString& Mensaje) {
    if (!fallo) fallo = Mensaje;
  };
  QStringList posicionales;
  QHash<QString, QString> valores;  // the last value of each option given
  bool ayuda = false, version = false, csv = false;

  for (qsizetype i = 0; i < Argumentos.size(); ++i) {
    const QString& a = Argumentos[i];
    if (a == QStringLiteral("--")) {
      posicionales += Argumentos.mid(i + 1);
      break;
    }
    if (a.startsWith(QStringLiteral("--"))) {
      const qsizetype igual = a.indexOf(QLatin1Char('='));
      const QString nombre = a.mid(2, igual < 0 ? -1 : igual - 2);
      const Opcion* o = nullptr;
      for (const Opcion& candidata : Opciones)
        if (candidata.Nombre == nombre) o = &candidata;
      if (!o) {
        anota(QStringLiteral("Opción desconocida: «%1»").arg(igual < 0 ? a : a.left(igual)));
      } else if (!o->ConValor) {
        if (igual >= 0)
          anota(QStringLiteral("La opción --%1 no lleva valor: «%2»").arg(nombre, a));
        else if (nombre == QStringLiteral("help"))
          ayuda = true;
        else if (nombre == QStringLiteral("version"))
          version = true;
        else
          csv = true;
      } else if (igual >= 0) {
        valores[nombre] = a.mid(igual + 1);
      } else if (i + 1 < Argumentos.size()) {
        valores[nombre] = Argumentos[++i];
      } else {
        anota(QStringLiteral("Falta el valor de --%1").arg(nombre));
      }
    } else if (a == QStringLiteral("-h")) {
      ayuda = true;
    } else if (a == QStringLiteral("-v")) {
      version = true;
    } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1 && !a[1].isDigit() &&
               a[1] != QLatin1Char('$')) {
      anota(QStringLiteral("Opción desconocida: «%1»").arg(a));
    } else {
      // A count, even one such as "-5" that looks like an option: it is then
      // refused as a count, quoted whole.
      posicionales << a;
    }
  }

  LecturaOpciones l;
  if (ayuda) {
    l.Accion = AccionLote::Ayuda;
    return l;
  }
  if (version) {
    l.Accion = AccionLote::Version;
    return l;
  }
  if (fallo) return Falla(*fallo);

  if (posicionales.isEmpty()) return Falla(QStringLiteral("Falta el número de tiradas"));
  if (posicionales.size() > 1)
    return Falla(QStringLiteral("Sobra un argumento: «%1»").arg(posicionales.at(1)));

  const QString textoTiradas = posicionales.first();
  const Argumento tiradas = LeeArgumentoEntero(textoTiradas, 1, TopeTiradas);
  if (!tiradas.Valor)
    return Falla(MensajeCuenta(QStringLiteral("El número de tiradas"), textoTiradas, 1, TopeTiradas,
                               tiradas.EsNumero));
  l.Opciones.Tiradas = *tiradas.Valor;

  if (valores.contains(QStringLiteral("hilos"))) {
    const QString texto = valores.value(QStringLiteral("hilos"));
    const Argumento k = LeeArgumentoEntero(texto, 1, MaximoHilos);
    if (!k.Valor)
      return Falla(
          MensajeCuenta(QStringLiteral("El número de hilos"), texto, 1, MaximoHilos, k.EsNumero));
    l.Opciones.Hilos = *k.Valor;
  }
  if (valores.contains(QStringLiteral("curva"))) {
    l.Opciones.Curva = valores.value(QStringLiteral("curva"));
    if (l.Opciones.Curva.isEmpty()) return Falla(QStringLiteral("Falta el valor de --curva"));
  }
  l.Opciones.Csv = csv;
  if (valores.contains(QStringLiteral("bloques"))) {
    const QString texto = valores.value(QStringLiteral("bloques"));
    const Argumento b = LeeArgumentoEntero(texto, 1, TopeTiradas);
    if (!b.Valor)
      return Falla(MensajeCuenta(QStringLiteral("El número de experimentos"), texto, 1, TopeTiradas,
                                 b.EsNumero));
    const int64_t todas = int64_t{*b.Valor} * l.Opciones.Tiradas;
    if (todas > TopeTiradas)
      return Falla(QStringLiteral("Demasiadas tiradas: %1 experimentos de %2 tiradas son %3, y "
                                  "el total no puede pasar de %4")
                       .arg(*b.Valor)
                       .arg(l.Opciones.Tiradas)
                       .arg(todas)
                       .arg(TopeTiradas));
    l.Opciones.Bloques = *b.Valor;
  }
  l.Accion = AccionLote::Ejecutar;
  return l;
}

QString TextoAyuda() {
  return QStringLiteral(
             "Uso: lanzil-lote [opciones] N\n"
             "\n"
             "Hace las N primeras tiradas de la aguja desde el arranque (1 <= N <= %1),\n"
             "las mismas que la página «Tirar varias veces» de Lanzil, y escribe sus cifras:\n"
             "\n"
             "  Número de Tiradas: N\n"
             "  Número de Cortes: C\n"
             "  Valor de PI actual: 2N/C\n"
             "\n"
             "N se lee como en la página: decimal, o hexadecimal tras «$».\n"
             "\n"
             "Opciones:\n"
             "  --hilos K         reparte las tiradas entre K hilos, de 1 a %2 (por\n"
             "                    omisión, uno por núcleo); las cifras no dependen de K\n"
             "  --curva FICHERO   dibuja la estimación frente al número de tiradas (eje\n"
             "                    logarítmico), con π y la banda del 95 %; .svg o .png\n"
             "  --csv             escribe, tras las tres líneas, las cifras a las 1, 2, 5,\n"
             "                    10, 20, 50... tiradas y a las N, en CSV\n"
             "  --bloques B       hace B experimentos seguidos de N tiradas cada uno, el\n"
             "                    primero desde el arranque (B × N <= %1); ver abajo\n"
             "  -h, --help        muestra esta ayuda\n"
             "  -v, --version     muestra la versión\n"
             "\n"
             "La banda del 95 % sale del método delta: con p = C/N, el error típico de la\n"
             "estimación 2/p es 2/p² · raíz(p(1 − p)/N), y la banda es la estimación más y\n"
             "menos 1,96 veces ese error.\n"
             "\n"
             "Con --bloques B, las tres líneas son las de las B × N tiradas, y les siguen el\n"
             "número de experimentos, la media de sus B estimaciones, su desviación típica\n"
             "muestral (con n − 1) junto a la teórica, raíz(π² (π/2 − 1) / N), unos\n"
             "2,37/√N, y cuántas de las bandas del 95 % de los experimentos contienen π. Un\n"
             "experimento sin cortes no tiene estimación: se cuenta aparte y no entra en\n"
             "esas cifras. Con --csv sigue una fila por experimento (número, tiradas, cortes,\n"
             "estimación y banda) y --curva dibuja el histograma de las estimaciones con la\n"
             "curva normal de la desviación teórica. Los cortes de cada experimento no\n"
             "dependen de --hilos. Por ejemplo, mil experimentos de cien mil tiradas:\n"
             "\n"
             "  lanzil-lote 100000 --bloques 1000 --curva histograma.png\n"
             "\n"
             "Mientras trabaja, si la salida de errores es un terminal, muestra allí una\n"
             "barra de progreso con las tiradas por segundo y el tiempo que falta.\n"
             "\n"
             "La curva se escribe primero en un fichero temporal a su lado, que ocupa su\n"
             "sitio solo cuando está entero; si algo falla, el fichero anterior queda como\n"
             "estaba. Antes de la primera tirada se comprueba que se podrá escribir.\n"
             "\n"
             "Códigos de salida:\n"
             "  0         todo ha ido bien\n"
             "  1         no se pudo escribir la salida estándar\n"
             "  2         los argumentos no sirven, o el fichero de la curva no se puede\n"
             "            escribir (las cifras se escriben igualmente si ya están hechas)\n"
             "  128 + n   interrumpido por la señal n: 130 con Ctrl+C (SIGINT), 143 con\n"
             "            SIGTERM, 129 con SIGHUP; no deja ficheros temporales\n")
      .arg(TopeTiradas)
      .arg(MaximoHilos);
}

QString TextoVersion() {
  return QStringLiteral("lanzil-lote " LANZIL_VERSION "\n");
}
