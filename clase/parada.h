#pragma once
// "¿Cuándo parar?": among the first M throws of the sequence, the count at which
// the estimate came closest to pi, beside the estimate at M. An experimenter who
// stops when the figure looks good reports a result far better than the
// experiment gives.
//
// With any needle: the laboratory's, of length L over lines D apart, whose estimate
// after n throws that crossed X lines (the crossings, for L <= D) is 2 L n / (D X)
// (EstimaPiLaboratorio; for L = D = 1 the seed's EstimaPi, bit for bit).
//
// The search keeps e = 2r·n - pi·X, with r = L/D, in double: the estimate 2r·n/X is
// off pi by |e|/X, and one throw moves e by 2r - pi·k for the k lines it crosses,
// by at most Paso = max(2r, pi·K - 2r), K the most lines a throw can cross (1 for
// L <= D, floor(r) + 1 beyond): 2 for the seed's needle. So along a stretch of Largo
// throws |e| stays above (|e| at its start + |e| at its end - Paso·Largo) / 2, less
// the doubles' rounding. The throws are counted 4096 at a time on the vector paths
// (CuentaCortesSV for the seed's needle, the laboratory's CuentaLaboratorio for any
// other); a stretch whose bound leaves every count farther from pi than the best so
// far is passed over whole. The few others are made again from their start's state
// in pieces of 32 throws under the same bound (the seed's as verdict bits,
// MarcasSV; the laboratory's counted again on its path), and inside a piece that may
// hold one, throw by throw (the laboratory's by its exact throw), each count's
// double estimate set against the best: only those within a margin of it (the Real6
// hold's half unit, 2^-39 times the estimate, and the double's own error, well
// inside 2^-38 times (pi + distance + 4)) are made in full, the estimate held and its
// distance to pi taken in extended. So the count found is the exact one, the first
// of equals, at about the count's own speed: over the whole cycle of the seed's
// needle some 1200 counts are made in full.
#include <cstdint>
#include <string>

#include "extended.h"
#include "medidas_aguja.h"

struct BuscaParada {
  int32_t Tope = 0;     // M, the throws to look through
  int32_t Tiradas = 0;  // looked through so far
  int32_t Cortes = 0;
  int64_t Lineas = 0;  // what the estimate counts: the crossings, or a long needle's lines
  uint32_t Semilla = 0;
  MedidasAguja Medidas;
  double Razon = 1;  // r = L/D
  double Paso = 2;   // the most e moves in one throw
  // The closest so far: throws, crossings, lines and distance to pi (HayMejor once
  // found).
  bool HayMejor = false;
  int32_t MejorTiradas = 0, MejorCortes = 0;
  int64_t MejorLineas = 0;
  Extended MejorDistancia = 0;
  double MejorDouble = 0;
  int64_t Completas = 0;  // counts made in full, for measurements
};

// From start-up, through M throws (1 <= M <= 2147483647) of the needle.
BuscaParada EmpiezaParada(int32_t Tope, const MedidasAguja& Medidas = {});

// Looks through up to Cuantas more throws; true once all M are seen.
bool AvanzaParada(BuscaParada& B, int32_t Cuantas);

// The answer, once every throw is seen, as two lines: "Más cerca de π: con 3408
// tiradas y 2170 cortes:  3.14159292035398E+0000, a 0,000000267 de π" (for a long
// needle "con N tiradas, C cortes y X líneas cruzadas: ..."), and "Al final: con ..."
// the same for the M throws.
std::string TextoParada(const BuscaParada& B);

// The distance to pi of the estimate after Tiradas throws that crossed Lineas lines
// (Lineas > 0; the crossings for L <= D), in extended.
Extended DistanciaAPi(int32_t Tiradas, int64_t Lineas, const MedidasAguja& Medidas = {});
