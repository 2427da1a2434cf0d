#include "progreso.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

std::string LineaProgreso(int64_t Hechas, int64_t Total, double Segundos, int Ancho) {
  // Plain doubles: these figures are only for the eye.
  const double parte = Total > 0 ? static_cast<double>(Hechas) / static_cast<double>(Total) : 1.0;
  const int llenas = std::clamp(static_cast<int>(parte * Ancho), 0, Ancho);
  char porcentaje[8];
  std::snprintf(porcentaje, sizeof porcentaje, "%3d %%", static_cast<int>(parte * 100));
  std::string r = std::string(porcentaje) + " [" + std::string(llenas, '#') +
                  std::string(Ancho - llenas, '.') + "] ";
  if (Hechas > 0 && Segundos > 0) {
    const double ritmo = static_cast<double>(Hechas) / Segundos;
    const auto quedan =
        static_cast<int64_t>(std::ceil(static_cast<double>(Total - Hechas) / ritmo));
    r += Ritmo(ritmo) + ", quedan " + Duracion(quedan);
  } else {
    r += "calculando...";
  }
  return r;
}

BarraProgreso::BarraProgreso(std::FILE* Salida, int64_t Total)
    : Salida_(Salida && isatty(fileno(Salida)) ? Salida : nullptr),
      Total_(Total),
      Inicio_(std::chrono::steady_clock::now()) {}

void BarraProgreso::Muestra(int64_t Hechas) {
  if (!Salida_) return;
  const std::chrono::duration<double> pasado = std::chrono::steady_clock::now() - Inicio_;
  // "\033[K" clears what a longer previous line left on the right.
  std::fprintf(Salida_, "\r%s\033[K", LineaProgreso(Hechas, Total_, pasado.count()).c_str());
  std::fflush(Salida_);
}

void BarraProgreso::Termina() {
  if (!Salida_) return;
  std::fputs("\r\033[K", Salida_);
  std::fflush(Salida_);
}
