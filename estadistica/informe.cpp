/*
 * Writes a run's figures in two shapes, labelled lines for reading and CSV rows, from the same
 * Hito and needle measures. Both shapes first ask LineasDeLaEstimacion which count the estimate
 * rests on, and leave the estimate blank while that count is 0. The CSV table is the header plus
 * one CamposCsv row per point, so the two must keep the same columns in the same order.
 */
#include "informe.h"

#include <cstdio>

#include "banda.h"
#include "cuentas.h"
#include "teoria_aguja.h"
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

// Divides by the lines crossed, so TresLineas calls it only once that count is above 0. The seed's
// own needle takes EstimaPi on its crossings; any other goes through the general formula with its
// length and spacing.
Real6 Estimacion(const Hito& h, const MedidasAguja& m) {
  if (m.EsLaDeLaSemilla()) return EstimaPi(h.Tiradas, h.Cortes);
  return EstimaPiLaboratorio(h.Tiradas, LineasDeLaEstimacion(h, m), m.Longitud, m.Separacion);
}

}  // namespace

int64_t LineasDeLaEstimacion(const Hito& Figuras, const MedidasAguja& Medidas) {
  // A short needle's Lineas may have been left at 0, so reading it there would blank a valid
  // estimate.
  return Medidas.EsLarga() ? Figuras.Lineas : Figuras.Cortes;
}

std::string TresLineas(const Hito& Figuras, const MedidasAguja& Medidas) {
  const int64_t lineas = LineasDeLaEstimacion(Figuras, Medidas);
  std::string r = "Número de Tiradas: " + TextoEntero(Figuras.Tiradas) + "\n";
  r += "Número de Cortes: ";
  if (Figuras.Cortes > 0) r += TextoEntero(Figuras.Cortes);
  r += "\nValor de PI actual: ";
  if (lineas > 0) r += TextoReal(LeeReal6(Estimacion(Figuras, Medidas)));
  r += "\n";
  if (Medidas.EsLarga()) {
    r += "Líneas cruzadas: ";
    if (lineas > 0) r += std::to_string(lineas);
    r += "\n";
  }
  return r;
}

std::string CamposCsv(const Hito& h, ConvencionCsv Convencion) {
  return CamposCsv(h, MedidasAguja{}, Convencion);
}

std::string CamposCsv(const Hito& h, const MedidasAguja& m, ConvencionCsv Convencion) {
  const char sep = Convencion.Separador;
  const int64_t lineas = LineasDeLaEstimacion(h, m);
  std::string r = TextoEntero(h.Tiradas) + sep + TextoEntero(h.Cortes) + sep;
  if (m.EsLarga()) r += std::to_string(h.Lineas) + sep;
  if (lineas > 0) {
    const Banda95 b = BandaAguja(h.Tiradas, h.Cortes, lineas, m.Longitud, m.Separacion);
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
    // Three separators stand between four empty fields, keeping the row as wide as the header: 5
    // throws without a crossing give "5,0,,,,".
    r += std::string(3, sep);
  }
  return r;
}

std::string CabeceraCsv(const MedidasAguja& Medidas) {
  return Medidas.EsLarga() ? "tiradas,cortes,lineas,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n"
                           : "tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n";
}

std::string TablaCsv(const std::vector<Hito>& Curva, const MedidasAguja& Medidas) {
  std::string r = CabeceraCsv(Medidas);
  for (const Hito& h : Curva) r += CamposCsv(h, Medidas) + "\n";
  return r;
}
