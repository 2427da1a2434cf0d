#include "progreso.h"

#include <algorithm>
#include <cmath>

#include "terminal.h"

namespace {

// "12 s", "3 min 05 s", "1 h 02 min".
std::string Duracion(int64_t Segundos) {
  char t[32];
  if (Segundos < 60)
    std::snprintf(t, sizeof t, "%d s", static_cast<int>(Segundos));
  else if (Segundos < 3600)
    std::snprintf(t, sizeof t, "%d min %02d s", static_cast<int>(Segundos / 60),
                  static_cast<int>(Segundos % 60));
  else
    std::snprintf(t, sizeof t, "%d h %02d min", static_cast<int>(Segundos / 3600),
                  static_cast<int>(Segundos / 60 % 60));
  return t;
}

// Throws per second in millions, with a decimal comma.
std::string Ritmo(double PorSegundo) {
  char t[32];
  std::snprintf(t, sizeof t, "%.1f", PorSegundo / 1e6);
  std::string r = t;
  std::replace(r.begin(), r.end(), '.', ',');
  return r + " M tiradas/s";
}

std::string Porcentaje(int64_t Hechas, int64_t Total) {
  const double parte = Total > 0 ? static_cast<double>(Hechas) / static_cast<double>(Total) : 1.0;
  char t[8];
  std::snprintf(t, sizeof t, "%3d %%", std::clamp(static_cast<int>(parte * 100), 0, 100));
  return t;
}

std::string Celdas(int64_t Hechas, int64_t Total, int Ancho) {
  // Plain doubles: these figures are only for the eye.
  const double parte = Total > 0 ? static_cast<double>(Hechas) / static_cast<double>(Total) : 1.0;
  const int celdas = std::max(Ancho, 0);
  const int llenas = std::clamp(static_cast<int>(parte * celdas), 0, celdas);
  // Built in place: GCC 12 warns falsely (-Wrestrict) in Release builds on a
  // literal + std::string.
  std::string r(static_cast<size_t>(celdas) + 2, '.');
  r.front() = '[';
  r.back() = ']';
  std::fill_n(r.begin() + 1, llenas, '#');
  return r;
}

std::string RitmoYResto(int64_t Hechas, int64_t Total, double Segundos) {
  if (Hechas <= 0 || Segundos <= 0) return "calculando...";
  const double ritmo = static_cast<double>(Hechas) / Segundos;
  const auto quedan = static_cast<int64_t>(std::ceil(static_cast<double>(Total - Hechas) / ritmo));
  return Ritmo(ritmo) + ", quedan " + Duracion(quedan);
}

constexpr int CeldasMaximas = 30;
constexpr int CeldasMinimas = 10;
// Where a terminal does not tell its width.
constexpr int ColumnasSupuestas = 80;

}  // namespace

std::string LineaProgreso(int64_t Hechas, int64_t Total, double Segundos, int Ancho) {
  return Porcentaje(Hechas, Total) + " " + Celdas(Hechas, Total, Ancho) + " " +
         RitmoYResto(Hechas, Total, Segundos);
}

std::string LineaProgresoEn(int Columnas, int64_t Hechas, int64_t Total, double Segundos) {
  // Every character of the line is ASCII, one column each.
  const size_t sitio = Columnas > 1 ? static_cast<size_t>(Columnas - 1) : 0;
  const std::string porcentaje = Porcentaje(Hechas, Total);
  const std::string resto = RitmoYResto(Hechas, Total, Segundos);
  const size_t fijo = porcentaje.size() + resto.size() + 4;  // two blanks and the brackets
  if (sitio >= fijo + CeldasMinimas) {
    const int celdas = static_cast<int>(std::min<size_t>(CeldasMaximas, sitio - fijo));
    return LineaProgreso(Hechas, Total, Segundos, celdas);
  }
  if (sitio >= porcentaje.size() + 1 + resto.size()) return porcentaje + " " + resto;
  if (sitio >= porcentaje.size()) return porcentaje;
  return {};
}

BarraProgreso::BarraProgreso(std::FILE* Flujo, int64_t Cuantas)
    : Salida(Flujo && EsTerminal(Flujo) ? Flujo : nullptr),
      Total(Cuantas),
      Inicio(std::chrono::steady_clock::now()) {}

void BarraProgreso::Muestra(int64_t Hechas) {
  if (!Salida) return;
  const std::chrono::duration<double> pasado = std::chrono::steady_clock::now() - Inicio;
  // Asked afresh each time, since the user may resize the terminal during a run.
  const int columnas = ColumnasDe(Salida);
  // One write: "\033[K" clears what a longer previous line left on the right.
  std::string linea = "\r";
  linea +=
      LineaProgresoEn(columnas > 0 ? columnas : ColumnasSupuestas, Hechas, Total, pasado.count());
  linea += "\033[K";
  std::fwrite(linea.data(), 1, linea.size(), Salida);
  std::fflush(Salida);
}

void BarraProgreso::Termina() {
  if (!Salida) return;
  std::fputs("\r\033[K", Salida);
  std::fflush(Salida);
}
