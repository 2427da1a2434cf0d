#pragma once
// What the tool prints: the batch page's three figures as its boxes show them,
// and the figures at the counts of the curve as CSV; for any needle over any floor.
#include <cstdint>
#include <string>
#include <vector>

#include "hito.h"
#include "medidas_aguja.h"

// "Número de Tiradas: ...", "Número de Cortes: ..." and "Valor de PI actual: ...",
// each ending in a line feed. A box that the page leaves empty prints empty: the
// crossings and the estimate while there is no crossing yet. The estimate is
// 2 L N / (D X) (EstimaPiLaboratorio), X the lines crossed, the crossings for a
// needle no longer than its spacing; for a longer one a fourth line follows,
// "Líneas cruzadas: X".
std::string TresLineas(const Hito& Figuras, const MedidasAguja& Medidas = {});

// The lines crossed that the estimate counts: the crossings, or for a long needle
// the lines.
int64_t LineasDeLaEstimacion(const Hito& Figuras, const MedidasAguja& Medidas);

// A header and one row per count: throws, crossings (for a long needle the lines
// crossed after them), the estimate's text, the estimate as a decimal number, and
// the 95% band's ends. Without a crossing the last four fields are empty.
std::string CabeceraCsv(const MedidasAguja& Medidas = {});
std::string TablaCsv(const std::vector<Hito>& Curva, const MedidasAguja& Medidas = {});

// How a CSV file separates its fields and writes its decimals: lanzil-lote's, as
// spreadsheets in English read them, and the Spanish ones, a semicolon between
// fields and a decimal comma.
struct ConvencionCsv {
  char Separador;
  char Coma;
};
inline constexpr ConvencionCsv CsvIngles{',', '.'};
inline constexpr ConvencionCsv CsvEspanol{';', ','};

// The fields of one row of that table, without the line feed: the seed's needle's
// six, and any needle's.
std::string CamposCsv(const Hito& Figuras, ConvencionCsv Convencion = CsvIngles);
std::string CamposCsv(const Hito& Figuras, const MedidasAguja& Medidas,
                      ConvencionCsv Convencion = CsvIngles);
