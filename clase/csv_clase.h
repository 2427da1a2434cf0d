#pragma once
// The pooling table as a spreadsheet file in the Spanish manner: UTF-8 with a byte
// order mark (so that common spreadsheets read the accents), a semicolon between
// fields and a decimal comma. The columns are those of lanzil-lote N --bloques G
// --csv, the group in the experiment's place:
//   grupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto
// then one row per group (an empty row keeps its number alone) and a last row
// "total" with the pooled figures.
#include <optional>
#include <string>
#include <variant>

#include "tabla.h"

inline constexpr const char* MarcaUtf8 = "\xEF\xBB\xBF";

std::string CsvClase(const TablaClase& Tabla);

// A file read back: the groups' throws and crossings, from the first field to the
// third of each row (the estimates and bands are made again from them; the row
// "total" is skipped). Refused, the sentence names the line and the field.
std::variant<TablaClase, std::string> LeeCsvClase(const std::string& Texto);
