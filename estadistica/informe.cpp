#include "informe.h"

#include <cstdio>

#include "banda.h"
#include "cuentas.h"
#include "textos.h"

namespace {

std::string Decimal(Extended x) {
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.15Lg", static_cast<long double>(x));
  return texto;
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

std::string CamposCsv(const Hito& h) {
  std::string r = TextoEntero(h.Tiradas) + "," + TextoEntero(h.Cortes) + ",";
  if (h.Cortes > 0) {
    const Banda95 b = BandaDe(h.Tiradas, h.Cortes);
    // The text keeps its leading blank, so it is quoted.
    r += '"';
    r += TextoReal(b.Estimacion);
    r += "\",";
    r += Decimal(b.Estimacion);
    r += ',';
    r += Decimal(b.Bajo);
    r += ',';
    r += Decimal(b.Alto);
  } else {
    r += ",,,";
  }
  return r;
}

std::string TablaCsv(const std::vector<Hito>& Curva) {
  std::string r = "tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n";
  for (const Hito& h : Curva) r += CamposCsv(h) + "\n";
  return r;
}
