/*
 * Works out the crossing statistics of a needle from the ratio r of its length to the spacing, and
 * from them the spread and 95% band of the estimate of pi. Up to r = 1 a throw crosses one line at
 * most and short formulas serve; beyond it the variance needs a sum over the lines within reach,
 * or its limit. The deviation and the band hand the needle with L = D = 1 to the seed's own
 * functions, up to TopeTiradas throws, to keep their exact bits.
 */
#include "teoria_aguja.h"

#include "calculo.h"
#include "cuentas.h"

namespace {

// Beyond this ratio the variance's sums give way to their limit.
constexpr int64_t RazonSumada = 4096;

Extended MitadPi() {
  return PiExtended * Extended(0.5);
}

// The seed's needle, L = D = 1, whose figures are the seed's own to the last bit.
bool EsLaSemilla(Real6 Longitud, Real6 Separacion) {
  // Exponent byte 0x81 stands for 2^0, and a zero fraction makes it exactly 1. Other equal pairs,
  // such as 2 and 2, take the general path.
  const Real6 uno = Real6::DeBytes(0x81, 0, 0, 0, 0, 0);
  return Longitud == uno && Separacion == uno;
}

}  // namespace

Extended ArcoTangente(Extended x) {
  const bool inversa = x > Extended(1);
  if (inversa) x = Extended(1) / x;
  // atan x = 2 atan(x / (1 + sqrt(1 + x^2))): three halvings bring x below
  // tan(pi/32) < 0.0985, where twelve terms of the series leave less than 2^-70.
  for (int i = 0; i < 3; ++i) x = x / (Extended(1) + Raiz(Extended(1) + x * x));
  const Extended x2 = x * x;
  Extended serie = 0;
  // Horner's scheme from the smallest term up, with coefficients 1, -1/3, 1/5 and so on in x^2.
  for (int n = 11; n >= 0; --n) {
    const Extended termino = Extended(1) / Extended(2 * n + 1);
    serie = serie * x2 + (n % 2 ? -termino : termino);
  }
  // Eight undoes the three halvings: x = 1 is reduced to tan(pi/32), and 8 pi/32 = pi/4.
  const Extended r = Extended(8) * (x * serie);
  return inversa ? MitadPi() - r : r;
}

Extended RazonAguja(Real6 Longitud, Real6 Separacion) {
  return LeeReal6(Longitud) / LeeReal6(Separacion);
}

Extended LineasEsperadas(Real6 Longitud, Real6 Separacion) {
  return (Extended(2) * RazonAguja(Longitud, Separacion)) / PiExtended;
}

Extended ProbabilidadDeCorte(Real6 Longitud, Real6 Separacion) {
  const Extended r = RazonAguja(Longitud, Separacion);
  if (!(r > Extended(1))) return LineasEsperadas(Longitud, Separacion);
  // r - sqrt(r^2 - 1) as 1 / (r + sqrt(r^2 - 1)), which does not cancel, and
  // arcsec r = atan(sqrt(r^2 - 1)).
  const Extended raiz = Raiz((r - Extended(1)) * (r + Extended(1)));
  const Extended resto = Extended(1) / (r + raiz);
  // For r = 2: raiz = 1.732, resto = 0.268 and the arc is pi/3, which gives 0.837.
  return (Extended(2) / PiExtended) * (resto + ArcoTangente(raiz));
}

Extended VarianzaLineas(Real6 Longitud, Real6 Separacion) {
  const Extended r = RazonAguja(Longitud, Separacion);
  const Extended mu = LineasEsperadas(Longitud, Separacion);
  if (!(r > Extended(1))) return mu * (Extended(1) - mu);
  // Bounds the loops below: a ratio of 10^9 would otherwise take a billion arc tangents.
  if (r > Extended(RazonSumada)) return r * r * Extended(0.5) + Extended(1) / Extended(6) - mu * mu;
  // M = floor(r), at most 4096 here.
  int64_t M = 1;
  while (Extended(M + 1) <= r) ++M;
  Extended raices = 0, arcos = 0;
  for (int64_t j = 1; j <= M; ++j) {
    const Extended jj = Extended(j);
    const Extended c = Raiz((r - jj) * (r + jj));  // r cos(phi_j), phi_j = arcsin(j / r)
    // arcsin(j / r) is atan(j / c). When r is whole the last j equals r and c is 0, so pi/2 is
    // taken without dividing.
    const Extended phi = c > Extended(0) ? ArcoTangente(jj / c) : MitadPi();
    raices = raices + c;
    arcos = arcos + jj * phi;
  }
  const Extended suma = r + Extended(2) * raices + Extended(2) * arcos;
  const Extended cuadrado = (Extended(2) / PiExtended) * suma - Extended(M) * Extended(M + 1);
  // For r = 2, raices = 1.732 and arcos = 3.665, so suma = 12.795, cuadrado = 2.145 and the
  // variance is 2.145 - 1.621 = 0.524.
  return cuadrado - mu * mu;
}

double DesviacionTeorica(int32_t Tiradas) {
  const Extended pi = PiExtended;
  return static_cast<double>(Raiz(pi * pi * (pi / Extended(2) - Extended(1)) / Extended(Tiradas)));
}

double DesviacionTeoricaAguja(int64_t Tiradas, Real6 Longitud, Real6 Separacion) {
  if (EsLaSemilla(Longitud, Separacion) && Tiradas <= TopeTiradas)
    return DesviacionTeorica(static_cast<int32_t>(Tiradas));
  const Extended r = RazonAguja(Longitud, Separacion);
  const Extended pendiente = (PiExtended * PiExtended) / (Extended(2) * r);
  return static_cast<double>(pendiente *
                             Raiz(VarianzaLineas(Longitud, Separacion) / Extended(Tiradas)));
}

Banda95 BandaAguja(int64_t Tiradas, int64_t Cortes, int64_t Lineas, Real6 Longitud,
                   Real6 Separacion) {
  if (EsLaSemilla(Longitud, Separacion) && Tiradas <= TopeTiradas)
    return BandaDe(static_cast<int32_t>(Tiradas), static_cast<int32_t>(Cortes));
  const Extended n = Extended(Tiradas);
  const Extended r = RazonAguja(Longitud, Separacion);
  const Extended estimacion = LeeReal6(EstimaPiLaboratorio(Tiradas, Lineas, Longitud, Separacion));
  Extended media, raiz;
  if (r > Extended(1)) {
    media = Extended(Lineas) / n;
    raiz = Raiz(VarianzaLineas(Longitud, Separacion) / n);
  } else {
    // Here Cortes must be above zero too, since media squared is a divisor below.
    media = Extended(Cortes) / n;
    raiz = Raiz(media * (Extended(1) - media) / n);
  }
  const Extended error = (Extended(2) * r) / (media * media) * raiz;
  return {estimacion, estimacion - Z95 * error, estimacion + Z95 * error};
}
