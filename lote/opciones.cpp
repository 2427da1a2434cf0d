/*
 * Turns the command line into a LecturaOpciones: what to do (run, show the help or the version, or
 * report an error), the settings and the message. LeeOpciones works in two passes: the first sorts
 * the arguments into positional ones, flags and raw option texts, noting the first mistake; the
 * second reads and checks those texts, one by one and then together. A failure goes out through
 * Falla, so a caller looks at Accion before it uses Opciones. Rellena puts values into messages
 * and into the help, whose limits are the same constants that the checks use.
 */
#include "opciones.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>

#include "argumentos.h"
#include "cuentas.h"
#include "medida.h"

namespace {

// The text with %1, %2, ... put in their places, in one pass, so that a value
// that holds a "%2" of its own stays as it is.
std::string Rellena(std::string_view Plantilla, std::initializer_list<std::string> Valores) {
  std::string r;
  for (size_t i = 0; i < Plantilla.size(); ++i) {
    // The subtraction turns '1' into 0, the first value. A character below '1' gives a negative
    // number, which as a size_t is huge and so fails the test below; the last character has
    // nothing after it and gets Valores.size(), which fails it too. So "95 %;" and a closing "%"
    // are copied as they stand, and so is "%4" when three values are given.
    const size_t k = i + 1 < Plantilla.size() ? size_t(Plantilla[i + 1] - '1') : Valores.size();
    if (Plantilla[i] == '%' && k < Valores.size()) {
      r += Valores.begin()[k];
      // Steps over the digit; the inserted value is not scanned again.
      ++i;
    } else {
      r += Plantilla[i];
    }
  }
  return r;
}

// Starts from a fresh result, so the settings that LeeOpciones had read before the mistake do not
// go out with the error.
LecturaOpciones Falla(const std::string& Mensaje) {
  LecturaOpciones l;
  l.Accion = AccionLote::Error;
  l.Mensaje = Mensaje;
  return l;
}

// The long options, "--nombre" or "--nombre=valor"; those with a value take the
// next argument when it is not joined by "=".
struct Opcion {
  // Without the two dashes, as LeeOpciones cuts it out of the argument.
  std::string_view Nombre;
  bool ConValor;
};

// A new option that takes no value also needs a branch of its own in LeeOpciones, where the last
// else takes whatever is neither help nor version for csv.
constexpr Opcion Opciones[] = {
    {"help", false},   {"version", false}, {"hilos", true},      {"curva", true}, {"csv", false},
    {"bloques", true}, {"longitud", true}, {"separacion", true}, {"desde", true},
};

}  // namespace

LecturaOpciones LeeOpciones(const std::vector<std::string>& Argumentos) {
  // Every argument is looked at before any is judged, so that help and version
  // win over a mistake elsewhere on the line; the first mistake is the one told.
  std::optional<std::string> fallo;
  // Keeps the first message and lets the loop go on, so that a later --help is still seen.
  auto anota = [&fallo](const std::string& Mensaje) {
    if (!fallo) fallo = Mensaje;
  };
  std::vector<std::string> posicionales;
  // Kept as raw text until the loop ends. Since a later value replaces an earlier one before
  // either is read, "--hilos x --hilos 2" is accepted and "--hilos 2 --hilos x" is refused.
  std::map<std::string, std::string> valores;  // the last value of each option given
  bool ayuda = false, version = false, csv = false;

  for (size_t i = 0; i < Argumentos.size(); ++i) {
    const std::string& a = Argumentos[i];
    if (a == "--") {
      // What follows "--" is positional even if it begins with a dash: after it, "-h" is a count
      // to be refused, not a call for help.
      posicionales.insert(posicionales.end(), Argumentos.begin() + i + 1, Argumentos.end());
      break;
    }
    if (a.starts_with("--")) {
      // The first "=" divides name from value, so "--curva=a=b.svg" names the file "a=b.svg".
      const size_t igual = a.find('=');
      const bool conIgual = igual != std::string::npos;
      // For "--hilos=4" the "=" is at 7, and the 5 characters from position 2 are "hilos".
      const std::string nombre = a.substr(2, conIgual ? igual - 2 : std::string::npos);
      const Opcion* o = nullptr;
      // The whole name must match: "--hilo" is not taken as short for "--hilos", and o stays null.
      for (const Opcion& candidata : Opciones)
        if (candidata.Nombre == nombre) o = &candidata;
      if (!o) {
        anota(Rellena("Opción desconocida: «%1»", {conIgual ? a.substr(0, igual) : a}));
      } else if (!o->ConValor) {
        if (conIgual)
          anota(Rellena("La opción --%1 no lleva valor: «%2»", {nombre, a}));
        else if (nombre == "help")
          ayuda = true;
        else if (nombre == "version")
          version = true;
        else
          csv = true;
      } else if (conIgual) {
        // May store an empty text, as for "--hilos="; the option then counts as given, and its
        // reader below has to judge it.
        valores[nombre] = a.substr(igual + 1);
      } else if (i + 1 < Argumentos.size()) {
        // Takes the next argument whatever it looks like, and moves i so that the loop does not
        // see it again: in "--curva --csv" the file is called "--csv" and the CSV flag stays off.
        valores[nombre] = Argumentos[++i];
      } else {
        anota(Rellena("Falta el valor de --%1", {nombre}));
      }
    } else if (a == "-h") {
      ayuda = true;
    } else if (a == "-v") {
      version = true;
    } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9') && a[1] != '$') {
      // Reached by "-x", but not by "-" alone, "-5" or "-$1F", which go on as positional
      // arguments.
      anota(Rellena("Opción desconocida: «%1»", {a}));
    } else {
      // A count, even one such as "-5" that looks like an option: it is then
      // refused as a count, quoted whole.
      posicionales.push_back(a);
    }
  }

  LecturaOpciones l;
  // Help comes before version, and both before the noted mistake and before any number is read, so
  // "--help --hilos x" shows the help.
  if (ayuda) {
    l.Accion = AccionLote::Ayuda;
    return l;
  }
  if (version) {
    l.Accion = AccionLote::Version;
    return l;
  }
  // Mistakes in the form of the line are told before those in its values: with an unknown option
  // and a bad N, the unknown option is the one reported.
  if (fallo) return Falla(*fallo);

  if (posicionales.empty()) return Falla("Falta el número de tiradas");
  if (posicionales.size() > 1) return Falla(Rellena("Sobra un argumento: «%1»", {posicionales[1]}));

  // N is read before the options because the checks on --bloques and on the total need it.
  const LecturaCuenta tiradas =
      LeeCuenta("El número de tiradas", posicionales.front(), 1, TopeTiradas);
  if (!tiradas.Valor) return Falla(tiradas.Mensaje);
  l.Opciones.Tiradas = *tiradas.Valor;

  // In this and the lookups below, an option that was not given leaves the default of its field
  // alone.
  if (const auto h = valores.find("hilos"); h != valores.end()) {
    const LecturaCuenta k = LeeCuenta("El número de hilos", h->second, 1, MaximoHilos);
    if (!k.Valor) return Falla(k.Mensaje);
    l.Opciones.Hilos = *k.Valor;
  }
  if (const auto c = valores.find("curva"); c != valores.end()) {
    l.Opciones.Curva = c->second;
    // Reached by "--curva=" or by an empty argument after --curva. Nothing else about the name,
    // its ending included, is checked here.
    if (l.Opciones.Curva.empty()) return Falla("Falta el valor de --curva");
  }
  l.Opciones.Csv = csv;
  if (const auto b = valores.find("bloques"); b != valores.end()) {
    const LecturaCuenta e = LeeCuenta("El número de experimentos", b->second, 1, TopeTiradas);
    if (!e.Valor) return Falla(e.Mensaje);
    // B may be within its own range and still be too many for this N, so the pair is judged before
    // Bloques is set.
    if (const auto exceso = DemasiadasTiradas(l.Opciones.Tiradas, *e.Valor)) return Falla(*exceso);
    l.Opciones.Bloques = *e.Valor;
  }
  // The needle and the floor; then where in the sequence the throws begin.
  for (const auto& [nombre, que, medida] :
       {std::tuple{"longitud", "La longitud de la aguja (--longitud)",
                   &l.Opciones.Medidas.Longitud},
        std::tuple{"separacion", "La separación entre líneas (--separacion)",
                   &l.Opciones.Medidas.Separacion}}) {
    // medida points into l.Opciones, so the value read lands there directly. The length is looked
    // up first, whatever the order on the line: if both measures are wrong, the message is about
    // --longitud.
    if (const auto v = valores.find(nombre); v != valores.end()) {
      const LecturaMedida m = LeeMedida(que, v->second);
      if (!m.Valor) return Falla(m.Mensaje);
      *medida = *m.Valor;
    }
  }
  if (const auto d = valores.find("desde"); d != valores.end()) {
    // The limit is one below TopeTirada because at least one throw must follow the K left out.
    const LecturaDesde k =
        LeeDesde("El número de tiradas previas (--desde)", d->second, TopeTirada - 1);
    if (!k.Valor) return Falla(k.Mensaje);
    l.Opciones.Desde = *k.Valor;
  }
  // Widened to 64 bits before the product is taken. Bloques at 0 means no experiments were asked
  // for, a single run of N throws, hence the factor 1.
  const int64_t total =
      int64_t{l.Opciones.Tiradas} * (l.Opciones.Bloques > 0 ? l.Opciones.Bloques : 1);
  // With N = 1000, --bloques 5 and --desde 200, total is 5000 and the run covers throws 201 to
  // 5200; it is that last throw that must not pass TopeTirada, even when K and the total are each
  // within bounds.
  if (const auto pasa = PasaDelTope(l.Opciones.Desde, total, TopeTirada)) return Falla(*pasa);
  // Set last, so a caller sees Ejecutar only with settings that passed the checks above.
  l.Accion = AccionLote::Ejecutar;
  return l;
}

// The text goes through Rellena: %1, %2 and %3 take the three values at the end, in that order,
// and a new limit goes after them with the next number. A plain percent sign survives as long as
// no digit from 1 to 3 comes right after it, which the space or punctuation in "95 %" sees to.
std::string TextoAyuda() {
  return Rellena(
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
      "  --longitud L      la longitud de la aguja (por omisión, 1); ver abajo\n"
      "  --separacion D    la separación entre las líneas del suelo (por omisión, 1)\n"
      "  --desde K         deja fuera las K primeras tiradas desde el arranque: hace\n"
      "                    las tiradas K + 1 a K + N (K + N <= %3)\n"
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
      "Cualquier aguja sobre cualquier suelo: con --longitud L y --separacion D, las\n"
      "líneas están a cada múltiplo entero de D, y la aguja puede ser más larga que la\n"
      "separación. L y D son números enteros o con decimales, tras una coma o un\n"
      "punto («31», «2,5», «0.75»), de 0,001 a 1000000 y con 6 decimales como mucho;\n"
      "cada uno se guarda como el real de seis bytes más cercano a su valor decimal\n"
      "exacto (a medio camino, el de mayor valor absoluto), y los enteros, exactos.\n"
      "«Número de Cortes» cuenta las tiradas que cruzan al menos una línea, y la\n"
      "estimación es 2·L·N/(D·X), con X las líneas cruzadas (los cortes, si L <= D).\n"
      "Si L > D, una cuarta línea da X:\n"
      "\n"
      "  Líneas cruzadas: X\n"
      "\n"
      "La banda del 95 % y la desviación teórica salen entonces de la varianza de X\n"
      "por tirada (binomial si L <= D; si L > D, la de las líneas cruzadas, que\n"
      "deduce la documentación); con --csv, si L > D, la columna «lineas» sigue a\n"
      "«cortes». Por ejemplo, las cerillas de 31 mm sobre líneas a 40 mm de una clase,\n"
      "o una aguja siete veces más larga que la separación:\n"
      "\n"
      "  lanzil-lote 1000000 --longitud 31 --separacion 40\n"
      "  lanzil-lote 1000000 --longitud 7 --separacion 1\n"
      "\n"
      "La secuencia de tiradas es una sola: --desde K empieza tras las K primeras, de\n"
      "modo que «--desde 1000 100» da las tiradas 1001 a 1100 de una tirada larga\n"
      "(con --bloques, los experimentos siguen desde ahí, y la última de sus B × N\n"
      "tiradas no pasa de la %3). Tras 2147483648 tiradas, la\n"
      "secuencia vuelve a empezar, como siempre.\n"
      "\n"
      "Mientras trabaja, si la salida de errores es un terminal, muestra allí una\n"
      "barra de progreso con las tiradas por segundo y el tiempo que falta.\n"
      "\n"
      "La curva se escribe primero en un fichero temporal a su lado, que ocupa su\n"
      "sitio solo cuando está entero; si algo falla, el fichero anterior queda como\n"
      "estaba. Antes de la primera tirada, el programa comprueba que podrá escribirla.\n"
      "\n"
      "Códigos de salida:\n"
      "  0         todo ha ido bien\n"
      "  1         no se pudo escribir la salida estándar (llena, cerrada, o una\n"
      "            tubería sin lector con SIGPIPE ignorada)\n"
      "  2         los argumentos no sirven, o el fichero de la curva no se puede\n"
      "            escribir (las cifras se escriben igualmente si ya están hechas)\n"
      "  128 + n   interrumpido por la señal n: 130 con Ctrl+C (SIGINT), 143 con\n"
      "            SIGTERM, 129 con SIGHUP, igual con cualquier otra que lo\n"
      "            termine; no deja ficheros temporales, y la curva anterior queda\n"
      "            como estaba (una señal que llega con la curva nueva ya en su\n"
      "            sitio no cambia nada)\n"
      "  141       la salida estándar es una tubería que ya nadie lee (como en\n"
      "            «lanzil-lote 1 --bloques 100000 --csv | head -1») y SIGPIPE\n"
      "            tiene su efecto por omisión: acaba por esa señal, sin mensaje,\n"
      "            como las demás órdenes, tras dejar la curva en su sitio\n",
      {std::to_string(TopeTiradas), std::to_string(MaximoHilos), std::to_string(TopeTirada)});
}

// The pieces are joined as adjacent literals, so LANZIL_VERSION must be defined as a quoted
// string.
std::string TextoVersion() {
  return "lanzil-lote " LANZIL_VERSION "\n";
}
