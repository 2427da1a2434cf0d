/*
 * Gathers repeated experiments into a table of how many gave each count of lines, and works out
 * from it the mean of the estimates, their spread and how many 95% bands hold pi. AnotaCortes and
 * AnotaLineas add to the table, so they can be called stretch by stretch; ResumeBloques then reads
 * it whole, and TextoResumen puts its result into words. The CSV rows bypass the table, since they
 * keep each experiment and its number.
 */
#include "experimentos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "banda.h"
#include "calculo.h"
#include "cuentas.h"
#include "informe.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

// v in fixed notation with the given significant digits and a decimal comma, as the
// progress bar writes its figures.
std::string ConComa(double v, int Cifras) {
  // The decimals follow from the place of the first digit: 0.0237 with 4 digits has its
  // logarithm's floor at -2, so it takes 5 decimals and reads 0,02370. Zero has no logarithm and
  // takes Cifras - 1.
  const int decimales =
      v > 0 ? std::max(0, Cifras - 1 - static_cast<int>(std::floor(std::log10(v)))) : Cifras - 1;
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", decimales, v);
  std::string r = t;
  std::replace(r.begin(), r.end(), '.', ',');
  return r;
}

// The estimate as the page shows it, from the lines crossed that it counts.
Extended Estimacion(int32_t Tiradas, int64_t Lineas, const MedidasAguja& m) {
  // The seed's needle crosses one line a throw at most, so its count is no larger than Tiradas and
  // fits in 32 bits.
  if (m.EsLaDeLaSemilla()) return LeeReal6(EstimaPi(Tiradas, static_cast<int32_t>(Lineas)));
  return LeeReal6(EstimaPiLaboratorio(Tiradas, Lineas, m.Longitud, m.Separacion));
}

// Its band: for a needle no longer than its spacing the lines are the crossings.
Banda95 Banda(int32_t Tiradas, int64_t Lineas, const MedidasAguja& m) {
  // The table holds only the lines of a long needle, so its crossings go in as 0.
  return BandaAguja(Tiradas, m.EsLarga() ? 0 : Lineas, Lineas, m.Longitud, m.Separacion);
}

std::string Entero(int64_t n) {
  char t[24];
  std::snprintf(t, sizeof t, "%lld", static_cast<long long>(n));
  return t;
}

template <typename Cuenta>
void Anota(FrecuenciaCortes& Frecuencia, const std::vector<Cuenta>& Cortes) {
  // With no elements minmax_element returns the end, which must not be dereferenced.
  if (Cortes.empty()) return;
  const auto [menor, mayor] = std::minmax_element(Cortes.begin(), Cortes.end());
  // A stretch's crossings lie within a few square roots of N of each other: counted
  // in a plain array first, the table sees each value once rather than each experiment.
  if (int64_t{*mayor} - *menor >= int64_t{1} << 20) {
    // Counts too far apart for the array go straight into the table, which bounds the array at
    // 2^20 entries, 8 MB.
    for (const Cuenta c : Cortes) ++Frecuencia[c];
    return;
  }
  // Counts of 640, 637 and 640 give menor 637 and veces 1, 0, 0, 2; the table gains 1 at 637 and 2
  // at 640, and no entry for the values between.
  std::vector<int64_t> veces(*mayor - *menor + 1);
  for (const Cuenta c : Cortes) ++veces[c - *menor];
  for (size_t k = 0; k < veces.size(); ++k)
    if (veces[k] > 0) Frecuencia[*menor + static_cast<Cuenta>(k)] += veces[k];
}

}  // namespace

void AnotaCortes(FrecuenciaCortes& Frecuencia, const std::vector<int32_t>& Cortes) {
  Anota(Frecuencia, Cortes);
}

void AnotaLineas(FrecuenciaCortes& Frecuencia, const std::vector<int64_t>& Lineas) {
  Anota(Frecuencia, Lineas);
}

// Goes over the table twice, since the deviation needs the mean first. Each count is worked out
// once and weighted by its experiments. The theoretical deviation is set before the early returns,
// so it is there even when Media and Desviacion stay empty.
ResumenBloques ResumeBloques(int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                             const MedidasAguja& Medidas) {
  ResumenBloques r;
  r.Tiradas = Tiradas;
  r.Medidas = Medidas;
  r.DesviacionTeorica = DesviacionTeoricaAguja(Tiradas, Medidas.Longitud, Medidas.Separacion);
  // Over the estimates the page would show, in the extended format (calculo.h).
  Extended suma = 0;
  for (const auto& [cortes, veces] : Frecuencia) {
    r.Experimentos += veces;
    // The estimate divides by the count, so an experiment without crossings has none: it is
    // tallied apart and stays out of the mean and the bands.
    if (cortes == 0) {
      r.SinCortes += veces;
      continue;
    }
    r.ConEstimacion += veces;
    const Banda95 b = Banda(Tiradas, cortes, Medidas);
    suma = suma + Extended(veces) * Estimacion(Tiradas, cortes, Medidas);
    if (b.Bajo <= PiExtended && PiExtended <= b.Alto) r.PiEnLaBanda += veces;
  }
  if (r.ConEstimacion == 0) return r;
  const Extended media = suma / Extended(r.ConEstimacion);
  r.Media = static_cast<double>(media);
  // One estimate has a mean but no sample deviation, whose divisor, n - 1, would be 0.
  if (r.ConEstimacion < 2) return r;
  Extended cuadrados = 0;
  for (const auto& [cortes, veces] : Frecuencia) {
    if (cortes == 0) continue;
    const Extended d = Estimacion(Tiradas, cortes, Medidas) - media;
    cuadrados = cuadrados + Extended(veces) * d * d;
  }
  r.Desviacion = static_cast<double>(Raiz(cuadrados / Extended(r.ConEstimacion - 1)));
  return r;
}

std::string TextoResumen(const ResumenBloques& r) {
  std::string t = "Experimentos: " + Entero(r.Experimentos) + " de " + TextoEntero(r.Tiradas) +
                  (r.Tiradas == 1 ? " tirada\n" : " tiradas\n");
  t += "Experimentos sin cortes, sin estimación: " + Entero(r.SinCortes) + "\n";
  t += "Media de las estimaciones: ";
  t += r.Media ? ConComa(*r.Media, 10) : std::string("no hay estimaciones");
  t += "\nDesviación típica de las estimaciones: ";
  t += r.Desviacion ? ConComa(*r.Desviacion, 4) + " (muestral, con n − 1; " +
                          ConComa(*r.Desviacion / r.DesviacionTeorica, 4) + " veces la teórica)"
                    : std::string("hacen falta dos estimaciones");
  t += "\nDesviación típica teórica: " + ConComa(r.DesviacionTeorica, 4);
  if (r.Medidas.EsLaDeLaSemilla()) {
    t += " (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n";
  } else {
    const MedidasAguja& m = r.Medidas;
    t += std::string(" (π²/(2L/D) · raíz(Var/N), Var la ") +
         (m.EsLarga() ? "de las líneas cruzadas" : "binomial") + " por tirada, unos " +
         ConComa(DesviacionTeoricaAguja(1, m.Longitud, m.Separacion), 3) + "/√N)\n";
  }
  t += "Bandas del 95 % que contienen π: " + Entero(r.PiEnLaBanda) + " de " +
       Entero(r.ConEstimacion);
  // The percentage is left out when there is no estimate to divide by.
  if (r.ConEstimacion > 0) t += " (" + ConComa(100.0 * r.PiEnLaBanda / r.ConEstimacion, 3) + " %)";
  t += "\n";
  return t;
}

std::string CabeceraCsvBloques(const MedidasAguja& Medidas) {
  return "experimento," + CabeceraCsv(Medidas);
}

// Primero is the number of experiments before this stretch: with 0 the rows are numbered from 1,
// with 1000 from 1001.
std::string FilasCsvBloques(int32_t Tiradas, int64_t Primero, const std::vector<int32_t>& Cortes) {
  std::string r;
  for (size_t k = 0; k < Cortes.size(); ++k)
    r += Entero(Primero + 1 + static_cast<int64_t>(k)) + "," + CamposCsv({Tiradas, Cortes[k]}) +
         "\n";
  return r;
}

// Numbers its rows as the other overload does; the header must be made with the same Medidas.
std::string FilasCsvBloques(int64_t Primero, const std::vector<Hito>& Experimentos,
                            const MedidasAguja& Medidas) {
  std::string r;
  for (size_t k = 0; k < Experimentos.size(); ++k)
    r += Entero(Primero + 1 + static_cast<int64_t>(k)) + "," + CamposCsv(Experimentos[k], Medidas) +
         "\n";
  return r;
}
