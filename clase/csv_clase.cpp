/*
 * Turns the pooling table into semicolon-separated text and back. The writer puts the header, the
 * group rows, the pooled row and then the needle's two rows. The reader works in passes: it splits
 * the text into numbered lines, checks the header, looks for the needle's rows and only then reads
 * the groups, because the needle decides whether a fourth column is required. The first problem
 * met ends the reading with a sentence in place of the table.
 */
#include "csv_clase.h"

#include <vector>

#include "argumentos.h"
#include "cita.h"
#include "cuentas.h"
#include "grupos.h"
#include "informe.h"
#include "medida.h"

namespace {

constexpr const char* Cabecera = "grupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto";
constexpr const char* CabeceraLarga =
    "grupo;tiradas;cortes;lineas;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto";
const char* const Campos[] = {"grupo", "tiradas", "cortes", "lineas"};

// A line's fields: separated by semicolons, each maybe in double quotes (with "" for
// a quote inside), as spreadsheets write them. Unquoted fields keep their blanks.
std::optional<std::vector<std::string>> Divide(const std::string& Linea) {
  std::vector<std::string> campos(1);
  bool entreComillas = false;
  for (size_t i = 0; i < Linea.size(); ++i) {
    const char c = Linea[i];
    if (entreComillas) {
      if (c != '"') {
        campos.back() += c;
      } else if (i + 1 < Linea.size() && Linea[i + 1] == '"') {
        campos.back() += '"';
        ++i;
      } else {
        entreComillas = false;
      }
    } else if (c == '"') {
      entreComillas = true;
    } else if (c == ';') {
      campos.emplace_back();
    } else {
      campos.back() += c;
    }
  }
  // A quoted field cannot run on to the next line, since the text was cut at line breaks before.
  if (entreComillas) return std::nullopt;
  return campos;
}

bool EnBlanco(const std::string& t) {
  return t.find_first_not_of(" \t") == std::string::npos;
}

std::string Recortado(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  const size_t i = t.find_first_not_of(" \t");
  return i == std::string::npos ? std::string() : t.substr(i);
}

// A line of the file that is not blank: its number from 1 and its fields.
struct LineaCsv {
  int Numero;
  std::string Texto;
  std::vector<std::string> Campos;
};

std::string Ante(int Numero) {
  return "Línea " + std::to_string(Numero);
}

std::string EnCampo(int Numero, const std::string& Campo) {
  return Ante(Numero) + ", campo «" + Campo + "»: ";
}

}  // namespace

std::string CsvClase(const TablaClase& Tabla) {
  const MedidasAguja m = Tabla.Medidas();
  std::string r = std::string(MarcaUtf8) + (m.EsLarga() ? CabeceraLarga : Cabecera) + "\n";
  for (size_t k = 0; k < Tabla.Filas.size(); ++k) {
    r += std::to_string(k + 1) + ";";
    // An empty row is padded to the header's width: "3;" and five more semicolons make seven
    // fields, and the long needle's sixth makes eight.
    r += Tabla.Filas[k] ? CamposCsv(*Tabla.Filas[k], m, CsvEspanol)
                        : std::string(m.EsLarga() ? 6 : 5, ';');
    r += "\n";
  }
  const Hito juntas = Juntas(Tabla);
  if (juntas.Tiradas > 0) r += "total;" + CamposCsv(juntas, m, CsvEspanol) + "\n";
  if (Tabla.Aguja)
    r += "longitud;" + TextoDeMedida(m.Longitud) + "\nseparacion;" + TextoDeMedida(m.Separacion) +
         "\n";
  return r;
}

std::variant<TablaClase, std::string> LeeCsvClase(const std::string& Texto) {
  std::string t = Texto;
  if (t.rfind(MarcaUtf8, 0) == 0) t.erase(0, 3);
  // The lines first, so that the needle's rows, wherever they stand, are read
  // before the groups' figures that depend on them.
  std::vector<LineaCsv> lineas;
  size_t desde = 0;
  // Blank lines are counted though not kept, so the numbers in messages are those of the file.
  // With <= the loop also takes the empty piece after a final line break, and ends because desde
  // then passes the size.
  for (int numero = 1; desde <= t.size(); ++numero) {
    size_t fin = t.find('\n', desde);
    if (fin == std::string::npos) fin = t.size();
    std::string linea = t.substr(desde, fin - desde);
    desde = fin + 1;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (EnBlanco(linea)) continue;
    auto campos = Divide(linea);
    if (!campos) return Ante(numero) + ": unas comillas sin cerrar";
    lineas.push_back({numero, std::move(linea), std::move(*campos)});
  }
  if (lineas.empty())
    return std::string("El fichero está vacío: le falta la cabecera «") + Cabecera + "»";
  const LineaCsv& cabecera = lineas.front();
  const auto& nombres = cabecera.Campos;
  // The size is tested first, as the names are read by index. Columns after the fourth are not
  // looked at.
  if (nombres.size() < 3 || Recortado(nombres[0]) != "grupo" ||
      Recortado(nombres[1]) != "tiradas" || Recortado(nombres[2]) != "cortes")
    return Ante(cabecera.Numero) +
           ": la cabecera debe empezar por «grupo;tiradas;cortes»: " + Cita(cabecera.Texto);
  const bool conLineas = nombres.size() > 3 && Recortado(nombres[3]) == "lineas";

  // The laboratory's needle: the rows "longitud" and "separacion", the measure in
  // the second field.
  std::optional<std::string> medida[2];
  int enLinea[2] = {0, 0};
  const char* const Medidas[] = {"longitud", "separacion"};
  for (size_t i = 1; i < lineas.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      if (Recortado(lineas[i].Campos[0]) != Medidas[k]) continue;
      if (medida[k])
        return EnCampo(lineas[i].Numero, Medidas[k]) + "ya estaba en la línea " +
               std::to_string(enLinea[k]);
      if (lineas[i].Campos.size() < 2)
        return EnCampo(lineas[i].Numero, Medidas[k]) + "falta la medida";
      medida[k] = lineas[i].Campos[1];
      enLinea[k] = lineas[i].Numero;
    }
  TablaClase tabla;
  if (medida[0] || medida[1]) {
    const LecturaAguja a = LeeAguja(medida[0], medida[1]);
    if (!a.Valor) {
      // LeeAguja gives a message but no row, so the row is worked out here: the length's if its
      // text does not read or if it stands alone, otherwise the separation's.
      const bool dela = medida[0] && !LeeMedida(QueLongitud, *medida[0]).Valor;
      const int k = dela || !medida[1] ? 0 : 1;
      return EnCampo(enLinea[k], Medidas[k]) + a.Mensaje;
    }
    tabla.Aguja = a.Valor;
  }
  const bool larga = tabla.Medidas().EsLarga();
  if (larga && !conLineas)
    return EnCampo(cabecera.Numero, "lineas") +
           "falta: una aguja más larga que la separación puede cruzar varias líneas, y cada grupo "
           "lleva las suyas tras los cortes";
  if (!larga && conLineas)
    return EnCampo(cabecera.Numero, "lineas") +
           "sobra: solo una aguja más larga que la separación cruza más de una línea";

  for (size_t i = 1; i < lineas.size(); ++i) {
    const int numero = lineas[i].Numero;
    const auto& campos = lineas[i].Campos;
    const std::string grupo = Recortado(campos[0]);
    if (grupo == "total" || grupo == Medidas[0] || grupo == Medidas[1]) continue;
    // Groups must come as 1, 2, 3 without gaps or repeats, since a row's place in Filas is its
    // group number less one.
    const int32_t esperado = static_cast<int32_t>(tabla.Filas.size()) + 1;
    const auto enCampo = [&](int k) { return EnCampo(numero, Campos[k]); };
    // Tested before the number is read, so that a row after the last one allowed is told of the
    // limit, not of a number out of range.
    if (esperado > MaximoGrupos)
      return enCampo(0) + "no caben más de " + std::to_string(MaximoGrupos) + " grupos";
    const LecturaCuenta g = LeeCuenta("El número del grupo", grupo, 1, MaximoGrupos);
    if (!g.Valor) return enCampo(0) + g.Mensaje;
    if (*g.Valor != esperado)
      return enCampo(0) + "se esperaba el grupo " + std::to_string(esperado) + ": " + Cita(grupo);
    const size_t necesarios = larga ? 4 : 3;
    // Added empty before the figures are read: a group with blank figures keeps its place, and the
    // next row is still expected one higher.
    tabla.Filas.emplace_back();
    const std::string n = campos.size() > 1 ? campos[1] : std::string();
    const std::string c = campos.size() > 2 ? campos[2] : std::string();
    const std::string x = larga && campos.size() > 3 ? campos[3] : std::string();
    if (EnBlanco(n) && EnBlanco(c) && EnBlanco(x)) continue;
    // At least one figure was not blank, so there are two or three fields here, and their count is
    // the index of the first one missing: 4;100 has two, which names cortes.
    if (campos.size() < necesarios)
      return enCampo(static_cast<int>(campos.size())) + "falta el campo";
    const LecturaCuenta tiradas = LeeCuenta("El número de tiradas", n, 1, TopeTiradas);
    if (!tiradas.Valor) return enCampo(1) + tiradas.Mensaje;
    const LecturaCuenta cortes = LeeCuenta("El número de cortes", c, 0, TopeTiradas);
    if (!cortes.Valor) return enCampo(2) + cortes.Mensaje;
    // A needle no longer than the separation crosses one line at most, so its lines are its
    // crossings; the long needle's own count replaces them below.
    Hito f{*tiradas.Valor, *cortes.Valor, *cortes.Valor};
    if (larga) {
      const LecturaCuenta l = LeeCuenta("El número de líneas cruzadas", x, 0, TopeTiradas);
      if (!l.Valor) return enCampo(3) + l.Mensaje;
      f.Lineas = *l.Valor;
    }
    // The field blamed follows the cause: cortes if they exceed the throws, lineas if out of
    // range, tiradas otherwise.
    if (auto mal = CompruebaFila(tabla, esperado, f))
      return enCampo(f.Cortes > f.Tiradas ? 2 : !LineasEnRango(tabla, f) ? 3 : 1) + *mal;
    tabla.Filas.back() = f;
  }
  if (tabla.Filas.empty()) return std::string("El fichero no tiene ningún grupo");
  return tabla;
}
