#pragma once
// The pooling table: a row for each group with its throws and crossings, typed in
// by the teacher (real matches thrown by hand) or counted by the core on the
// group's stretch. Each row's estimate and 95 % band, and the pooled row: all the
// throws and crossings together, whose band is narrower than any group's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hito.h"

struct TablaClase {
  // One per group, empty until its figures come in.
  std::vector<std::optional<Hito>> Filas;
};

// A row from the two texts the teacher typed: both blank empties the row. Refused,
// a sentence that names the group and the box; the table is then as it was.
std::optional<std::string> PonFila(TablaClase& Tabla, int32_t Grupo,
                                   const std::string& TextoTiradas, const std::string& TextoCortes);

// Whether the row's figures may go in: throws from 1, crossings from 0 to the throws,
// and the pooled throws within the tallies' top. A sentence when not.
std::optional<std::string> CompruebaFila(const TablaClase& Tabla, int32_t Grupo, Hito Figuras);

// The pooled figures of the rows that have any.
Hito Juntas(const TablaClase& Tabla);

// What the page shows of a row, each a text: empty ones for an empty row, and no
// estimate or band while there is no crossing.
struct TextosFila {
  int32_t Grupo = 0;
  std::string Tiradas, Cortes, Estimacion, Bajo, Alto;
  bool PiDentro = false;  // the band holds pi
};

struct TextosTabla {
  std::vector<TextosFila> Filas;
  TextosFila Total;  // Grupo 0
  // The pooled throws' lines as lanzil-lote prints them (its three lines) and, when
  // every row has the same throws, the summary of the groups as repeated experiments
  // (lanzil-lote M --bloques G's six lines).
  std::string Lineas;
  // "Desviación típica teórica del total: 0,03064; banda teórica π ± 0,06006".
  std::string Teorica;
};

TextosTabla TextosDe(const TablaClase& Tabla);
