#pragma once
// What theory says of a needle of length L over lines a spacing D apart, with
// r = L / D: the chance that a throw crosses at least one line, the lines it crosses
// on average and their variance, and from these the spread of the estimate
// 2 L N / (D X) and its 95% band. Every figure in the extended format, from its four
// operations and its square root alone, so that every target gives the same bits.
#include <cstdint>

#include "banda.h"
#include "extended.h"
#include "real6.h"

// r = L / D, one division.
Extended RazonAguja(Real6 Longitud, Real6 Separacion);

// The chance of at least one crossing: 2r / pi for r <= 1, and for r > 1
// (2 / pi) (r - sqrt(r^2 - 1) + arcsec r).
Extended ProbabilidadDeCorte(Real6 Longitud, Real6 Separacion);

// The lines crossed on average by one throw, 2r / pi for every r.
Extended LineasEsperadas(Real6 Longitud, Real6 Separacion);

// The variance of the lines crossed by one throw (docs/lanzil-lote.md derives it):
// mu (1 - mu) with mu = 2r / pi for r <= 1, a Bernoulli's; for r > 1
//   E[X^2] = (2 / pi) (r + 2 sum_j sqrt(r^2 - j^2) + 2 sum_j j arcsin(j / r))
//            - M (M + 1),   j = 1 .. M = floor(r),
// less mu^2. Past r = 4096 the sums give way to E[X^2] = r^2 / 2 + 1/6, which is
// off by less than 0.05 / sqrt(r), some 4e-10 of the variance there.
Extended VarianzaLineas(Real6 Longitud, Real6 Separacion);

// sqrt(pi^2 (pi/2 - 1) / N), about 2.37 / sqrt(N): the large-N deviation of 2N/C,
// C binomial with p = 2/pi, by the delta method: the seed's needle's.
double DesviacionTeorica(int32_t Tiradas);

// The standard deviation of the estimate after Tiradas throws, by the delta method:
// pi^2 / (2r) * sqrt(Var / N). For L = D = 1, DesviacionTeorica's bits.
double DesviacionTeoricaAguja(int64_t Tiradas, Real6 Longitud, Real6 Separacion);

// The estimate's 95% band after Tiradas throws with Cortes crossings and Lineas
// lines crossed (Lineas > 0): its centre the estimate read back, and the estimate's
// slope in the mean lines, -2r / xbar^2, times the mean's standard error. For
// L <= D the lines are the crossings and that error is binomial, sqrt(p (1 - p) / N)
// with p = C / N, as for the seed's needle (whose band this is, bit for bit); for
// L > D it is sqrt(Var / N) with the variance above.
Banda95 BandaAguja(int64_t Tiradas, int64_t Cortes, int64_t Lineas, Real6 Longitud,
                   Real6 Separacion);

// The arc tangent of a finite x >= 0, from the four operations and the root.
Extended ArcoTangente(Extended x);
