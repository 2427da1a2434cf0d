#pragma once
// The laboratory's figures as the browser page shows them, each a text: the
// throws, the crossings and the lines crossed, the estimate 2 L N / (D X), the share
// of throws that cross beside the theoretical chance, and the estimate's 95% band;
// the sentence a screen reader hears after a press, the pictures' descriptions, and
// the throws as CSV for a spreadsheet in Spanish.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "laboratorio.h"
#include "laboratorio_dibujos.h"
#include "real6.h"

struct CifrasLaboratorio {
  // As the seed's pages leave their boxes: the crossings, the lines and the
  // estimate empty while nothing has crossed, all of them empty with no throw.
  std::string Tiradas, Cortes, Lineas, Estima;
  std::string Proporcion;    // C / N, six decimals and a decimal comma; empty with no throw
  std::string Probabilidad;  // the chance of at least one crossing, likewise
  std::string Banda;         // "de 3,101234 a 3,182345", empty without a line crossed
};

CifrasLaboratorio TextosLaboratorio(const RecuentoLaboratorio& R, Real6 Longitud,
                                    Real6 Separacion);

// What the live region says after a press of Tirados throws.
std::string AnuncioLaboratorio(const CifrasLaboratorio& C, int64_t Tirados);

// The pictures' text alternatives, with the figures they show: Vistas of the
// throws drawn, Cortan of them crossing, Ultimas of them the last press's.
std::string DescripcionSuelo(Real6 Longitud, Real6 Separacion, size_t Vistas, size_t Cortan,
                             size_t Ultimas);
std::string DescripcionEspacio(Real6 Longitud, Real6 Separacion, size_t Vistas, size_t Cortan);

// The throws as CSV: a header, then one row each of its number, y, the angle in
// degrees, the verdict ("SI" or "NO", as the seed's box says it) and the lines
// crossed, a semicolon between fields and a decimal comma, as a spreadsheet set
// to Spanish reads them. UTF-8 with its byte-order mark, so that the spreadsheet
// knows it. y and the angle are the held values, of each throw made again.
std::string CsvLaboratorio(std::span<const AgujaVista> Agujas, Real6 Longitud, Real6 Separacion);
