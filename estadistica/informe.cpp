#include "informe.h"

#include <cstdio>

#include "banda.h"
#include "cuentas.h"
#include "textos.h"

namespace {

std::string Decimal(Extended x, char Coma) {
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.15Lg", static_cast<long double>(x));
  std::string r = texto;
  for (char& c : r)
    if (c == '.') c = Coma;
  return r;
}

}  // namespace

std::string TresLineas(const Hito& Figuras) {
  std::string r = "Número de Tiradas: " + TextoEntero(Figuras.Tiradas) + "\n";
  r += "Número de Cortes: ";
  if (Figuras.Cortes > 0) r += TextoEntero(Figuras.Cortes);
  r += "\nValor de PI actual: ";
  if (Figuras.Cortes > 0) r += TextoReal(LeeReal6(EstimaPi(Figuras.Tiradas, Figuras.Cortes)));
  r += "\n";
  return r;
}

std::string CamposCsv(const Hito& h, ConvencionCsv Convencion) {
  const char sep = Convencion.Separador;
  std::string r = TextoEntero(h.Tiradas) + sep + TextoEntero(h.Cortes) + sep;
  if (h.Cortes > 0) {
    const Banda95 b = BandaDe(h.Tiradas, h.Cortes);
    // The text keeps its leading blank, so it is quoted.
    r += '"';
    r += TextoReal(b.Estimacion);
    r += '"';
    r += sep;
    r += Decimal(b.Estimacion, Convencion.Coma);
    r += sep;
    r += Decimal(b.Bajo, Convencion.Coma);
    r += sep;
    r += Decimal(b.Alto, Convencion.Coma);
  } else {
    r += std::string(3, sep);
  }
  return r;
}

std::string TablaCsv(const std::vector<Hito>& Curva) {
  std::string r = "tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n";
  for (const Hito& h : Curva) r += CamposCsv(h) + "\n";
  return r;
}
