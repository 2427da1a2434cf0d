// Each pair's margin on a path, and the paths' fallback to the exact throw.
#include "camino_laboratorio.h"

#include <cmath>

#include "copia_bits.h"
#include "laboratorio.h"

namespace {

bool EsSimple(const CaminoLaboratorio& Camino) {
  return Camino.Unidad > 0x1p-30;
}

// The power of two at or above x > 0.
double PotenciaNoMenor(double x) {
  int e;
  const double f = std::frexp(x, &e);  // x = f 2^e, 1/2 <= f < 1
  return std::ldexp(1.0, f == 0.5 ? e - 1 : e);
}

}  // namespace

double DobleDeReal6(Real6 r) {
  const unsigned E = r.Bytes[0];
  if (E == 0) return 0.0;
  const uint64_t f = uint64_t{r.Bytes[1]} | uint64_t{r.Bytes[2]} << 8 | uint64_t{r.Bytes[3]} << 16 |
                     uint64_t{r.Bytes[4]} << 24 | uint64_t{r.Bytes[5] & 0x7Fu} << 32;
  // 2^(E-129) * (1 + f/2^39): every such exponent is a normal double's.
  const uint64_t signo = uint64_t{r.Bytes[5] & 0x80u} << 56;
  return CopiaBits<double>(signo | uint64_t{E - 129 + 1023} << 52 | f << 13);
}

PartesPresupuesto PartesDelPresupuesto(const CaminoLaboratorio& Camino, Real6 Longitud,
                                       Real6 Separacion) {
  const double L = DobleDeReal6(Longitud), D = DobleDeReal6(Separacion);
  const double R = L / D;  // within 2^-53 of L/D: PresupuestoLaboratorio's factor covers it
  const bool simple = EsSimple(Camino);
  const double u = Camino.Unidad;
  const double rho = 1 + Camino.CotaAlcance;  // |rho| at most
  // R as the path holds it: rounded to double, and then to single.
  const double uR = simple ? 0x1p-24 + 0x1p-52 : u;
  const double producto = R * rho * (1 + uR);  // |R rho| at most, before its own rounding
  const double alcance =
      R * Camino.CotaAlcance + R * rho * uR + (Camino.Fusionada ? 0.0 : producto * u);
  const double retenciones = R * (0x1p-39 + 0x1p-62);
  const double retencionY = 0x1p-40 + 0x1p-63;
  const double extremo = 0x1p-64 * (1 + producto) * (1 + 0x1p-20);
  double posicion, suma;
  if (!(L > D)) {
    // Centred, (k1 - 2^31)/2^32 of magnitude at most 1/2; the sum matters in [1/4, 1).
    posicion = simple ? 0x1p-26 : 0.0;
    suma = u / 2;
  } else {
    // k1/2^32, in single from k1/2 (the dropped bit is 2^-32); the sum anywhere
    // below 1 + |R rho|.
    posicion = simple ? 0x1p-25 + 0x1p-32 : 0.0;
    suma = u * (1 + producto * (1 + u));
  }
  return {alcance + retenciones, posicion + retencionY + suma + extremo};
}

double PresupuestoLaboratorio(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion) {
  const PartesPresupuesto p = PartesDelPresupuesto(Camino, Longitud, Separacion);
  // Each term is rounded by this double arithmetic, by a few 2^-53 of the whole at
  // most, far inside this factor.
  return (p.Alcance + p.Resto) * (1 + 0x1p-40);
}

AgujaRapida PreparaAguja(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion) {
  AgujaRapida a;
  a.Longitud = Longitud;
  a.Separacion = Separacion;
  const double L = DobleDeReal6(Longitud), D = DobleDeReal6(Separacion);
  a.Larga = L > D;
  a.Razon = L / D;
  a.RazonSimple = static_cast<float>(a.Razon);
  // At least one unit of the path, so that 1 - Margen is exact; the budget is
  // larger in any case.
  a.Margen = std::fmax(PotenciaNoMenor(PresupuestoLaboratorio(Camino, Longitud, Separacion)),
                       EsSimple(Camino) ? 0x1p-24 : 0x1p-53);
  a.MargenSimple = static_cast<float>(std::fmin(a.Margen, 0.5));
  return a;
}

bool SirveParaAguja(const CaminoLaboratorio& Camino, Real6 Longitud, Real6 Separacion) {
  return PreparaAguja(Camino, Longitud, Separacion).Margen <= Camino.Umbral;
}

CuentaRapida CuentaExacta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& Aguja,
                          int64_t& Dudosas) {
  const RecuentoLaboratorio r =
      CuentaLaboratorioExacta(Semilla, Tiradas, Aguja.Longitud, Aguja.Separacion);
  Dudosas += r.Tiradas;
  return {r.Cortes, r.Lineas};
}

int64_t LineasExactasDe(uint32_t k1, uint32_t k2, Real6 Longitud, Real6 Separacion) {
  return TiraLaboratorioDeEstados(k1, k2, Longitud, Separacion).Lineas;
}
