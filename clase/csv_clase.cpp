#include "csv_clase.h"

#include <vector>

#include "argumentos.h"
#include "cuentas.h"
#include "grupos.h"
#include "informe.h"

namespace {

constexpr const char* Cabecera = "grupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto";
const char* const Campos[] = {"grupo", "tiradas", "cortes"};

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

}  // namespace

std::string CsvClase(const TablaClase& Tabla) {
  std::string r = std::string(MarcaUtf8) + Cabecera + "\n";
  for (size_t k = 0; k < Tabla.Filas.size(); ++k) {
    r += std::to_string(k + 1) + ";";
    r += Tabla.Filas[k] ? CamposCsv(*Tabla.Filas[k], CsvEspanol) : std::string(5, ';');
    r += "\n";
  }
  const Hito juntas = Juntas(Tabla);
  if (juntas.Tiradas > 0) r += "total;" + CamposCsv(juntas, CsvEspanol) + "\n";
  return r;
}

std::variant<TablaClase, std::string> LeeCsvClase(const std::string& Texto) {
  std::string t = Texto;
  if (t.rfind(MarcaUtf8, 0) == 0) t.erase(0, 3);
  TablaClase tabla;
  size_t desde = 0;
  int numero = 0;
  bool cabecera = false;
  while (desde <= t.size()) {
    size_t fin = t.find('\n', desde);
    if (fin == std::string::npos) fin = t.size();
    std::string linea = t.substr(desde, fin - desde);
    desde = fin + 1;
    ++numero;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const std::string ante = "Línea " + std::to_string(numero);
    if (EnBlanco(linea)) continue;
    const auto campos = Divide(linea);
    if (!campos) return ante + ": unas comillas sin cerrar";
    if (!cabecera) {
      if (campos->size() < 3 || Recortado((*campos)[0]) != "grupo" ||
          Recortado((*campos)[1]) != "tiradas" || Recortado((*campos)[2]) != "cortes")
        return ante + ": la cabecera debe empezar por «grupo;tiradas;cortes»: «" + linea + "»";
      cabecera = true;
      continue;
    }
    const std::string grupo = Recortado((*campos)[0]);
    if (grupo == "total") continue;
    const int32_t esperado = static_cast<int32_t>(tabla.Filas.size()) + 1;
    const auto enCampo = [&](int k) { return ante + ", campo «" + Campos[k] + "»: "; };
    if (esperado > MaximoGrupos)
      return enCampo(0) + "no caben más de " + std::to_string(MaximoGrupos) + " grupos";
    const LecturaCuenta g = LeeCuenta("El número del grupo", grupo, 1, MaximoGrupos);
    if (!g.Valor) return enCampo(0) + g.Mensaje;
    if (*g.Valor != esperado)
      return enCampo(0) + "se esperaba el grupo " + std::to_string(esperado) + ": «" + grupo + "»";
    if (campos->size() < 3) return enCampo(static_cast<int>(campos->size())) + "falta el campo";
    tabla.Filas.emplace_back();
    const std::string n = (*campos)[1], c = (*campos)[2];
    if (EnBlanco(n) && EnBlanco(c)) continue;
    const LecturaCuenta tiradas = LeeCuenta("El número de tiradas", n, 1, TopeTiradas);
    if (!tiradas.Valor) return enCampo(1) + tiradas.Mensaje;
    const LecturaCuenta cortes = LeeCuenta("El número de cortes", c, 0, TopeTiradas);
    if (!cortes.Valor) return enCampo(2) + cortes.Mensaje;
    const Hito f{*tiradas.Valor, *cortes.Valor};
    if (auto mal = CompruebaFila(tabla, esperado, f))
      return enCampo(f.Cortes > f.Tiradas ? 2 : 1) + *mal;
    tabla.Filas.back() = f;
  }
  if (!cabecera)
    return std::string("El fichero está vacío: le falta la cabecera «") + Cabecera + "»";
  if (tabla.Filas.empty()) return std::string("El fichero no tiene ningún grupo");
  return tabla;
}
