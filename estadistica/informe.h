#pragma once
// What the tool prints: the batch page's three figures as its boxes show them,
// and the figures at the counts of the curve as CSV.
#include <string>
#include <vector>

#include "hito.h"

// "Número de Tiradas: ...", "Número de Cortes: ..." and "Valor de PI actual: ...",
// each ending in a line feed. A box that the page leaves empty prints empty: the
// crossings and the estimate while there is no crossing yet.
std::string TresLineas(const Hito& Figuras);

// A header and one row per count: throws, crossings, the estimate's text, the
// estimate as a decimal number, and the 95% band's ends. Without a crossing the
// last four fields are empty.
std::string TablaCsv(const std::vector<Hito>& Curva);

// How a CSV file separates its fields and writes its decimals: lanzil-lote's, as
// spreadsheets in English read them, and the Spanish ones, a semicolon between
// fields and a decimal comma.
struct ConvencionCsv {
  char Separador;
  char Coma;
};
inline constexpr ConvencionCsv CsvIngles{',', '.'};
inline constexpr ConvencionCsv CsvEspanol{';', ','};

// The six fields of one row of that table, without the line feed.
std::string CamposCsv(const Hito& Figuras, ConvencionCsv Convencion = CsvIngles);
