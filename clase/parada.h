#pragma once
// "¿Cuándo parar?": among the first M throws of the sequence, the count at which
// the estimate came closest to pi, beside the estimate at M. An experimenter who
// stops when the figure looks good reports a result far better than the
// experiment gives.
//
// The search keeps e = 2n - pi·C, the gap between twice the throws and pi times
// the crossings, in double: the estimate 2n/C is off pi by |e|/C, and one throw
// moves e by 2 (no crossing) or 2 - pi (a crossing), by 2 at most. So along a
// stretch of L throws |e| stays above (|e| at its start + |e| at its end) / 2 - L.
// The throws are counted 4096 at a time by the vector paths (CuentaCortesSV); a
// stretch whose bound leaves every count farther from pi than the best so far is
// passed over whole. The few others are made again from their start's state as
// verdict bits (MarcasSV), a word of 32 throws at a time under the same bound, and
// inside a word that may hold one, each count's double estimate is set against the
// best: only those within a margin of it (the Real6 hold's half unit, 2^-39 times
// the estimate, and the double's own error, well inside 2^-38 times (pi + distance
// + 4)) are made in full, EstimaPi held and its distance to pi taken in extended.
// So the count found is the exact one, the first of equals, at about the count's
// own speed: over the whole cycle some 1200 counts are made in full.
#include <cstdint>
#include <string>

#include "extended.h"

struct BuscaParada {
  int32_t Tope = 0;     // M, the throws to look through
  int32_t Tiradas = 0;  // looked through so far
  int32_t Cortes = 0;
  uint32_t Semilla = 0;
  // The closest so far: throws, crossings and distance to pi (HayMejor once found).
  bool HayMejor = false;
  int32_t MejorTiradas = 0, MejorCortes = 0;
  Extended MejorDistancia = 0;
  double MejorDouble = 0;
  int64_t Completas = 0;  // counts made in full, for measurements
};

// From start-up, through M throws (1 <= M <= 2147483647).
BuscaParada EmpiezaParada(int32_t Tope);

// Looks through up to Cuantas more throws; true once all M are seen.
bool AvanzaParada(BuscaParada& B, int32_t Cuantas);

// The answer, once every throw is seen, as two lines: "Más cerca de π: con 3408
// tiradas y 2170 cortes:  3.14159292035398E+0000, a 0,000000267 de π", and
// "Al final: con ..." the same for the M throws.
std::string TextoParada(const BuscaParada& B);

// The distance to pi of the estimate at these tallies (Cortes > 0), in extended.
Extended DistanciaAPi(int32_t Tiradas, int32_t Cortes);
