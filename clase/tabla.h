#pragma once
// The pooling table: a row for each group with its throws and crossings, typed in
// by the teacher (real matches thrown by hand) or counted by the core on the
// group's stretch. Each row's estimate and 95 % band, and the pooled row: all the
// throws and crossings together, whose band is narrower than any group's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "banda.h"
#include "hito.h"
#include "medidas_aguja.h"

struct TablaClase {
  // One per group, empty until its figures come in. Each row's Lineas are the lines
  // its throws crossed: for a needle no longer than the spacing, its crossings.
  std::vector<std::optional<Hito>> Filas;
  // The laboratory's needle and floor, where the class throws one.
  std::optional<MedidasAguja> Aguja;
  MedidasAguja Medidas() const { return Aguja.value_or(MedidasAguja{}); }
};

// A row from the texts the teacher typed, the lines crossed only for a needle
// longer than the spacing: all blank empties the row. Refused, a sentence that
// names the group and the box; the table is then as it was.
std::optional<std::string> PonFila(TablaClase& Tabla, int32_t Grupo,
                                   const std::string& TextoTiradas, const std::string& TextoCortes,
                                   const std::string& TextoLineas = {});

// Whether the row's figures may go in: throws from 1, crossings from 0 to the throws,
// for a long needle lines crossed from the crossings to as many as the crossing
// throws can cross (each at most floor(L/D) + 1), and the pooled throws within the
// tallies' top. A sentence when not.
std::optional<std::string> CompruebaFila(const TablaClase& Tabla, int32_t Grupo, Hito Figuras);

// Whether a row's lines crossed lie in that range (always, for a short needle).
bool LineasEnRango(const TablaClase& Tabla, const Hito& Figuras);

// The pooled figures of the rows that have any.
Hito Juntas(const TablaClase& Tabla);

// A row's estimate and 95 % band with the table's needle (the laboratory's, whose
// band for the seed's needle is BandaDe's bit for bit); none without a line crossed.
std::optional<Banda95> BandaDeFila(const TablaClase& Tabla, const Hito& Figuras);

// What the page shows of a row, each a text: empty ones for an empty row, and no
// estimate or band while there is no crossing.
struct TextosFila {
  int32_t Grupo = 0;
  std::string Tiradas, Cortes, Lineas, Estimacion, Bajo, Alto;  // Lineas for a long needle
  bool PiDentro = false;                                        // the band holds pi
};

struct TextosTabla {
  std::vector<TextosFila> Filas;
  TextosFila Total;  // Grupo 0
  // The pooled throws' lines as lanzil-lote prints them (its three lines) and, when
  // every row has the same throws, the summary of the groups as repeated experiments
  // (lanzil-lote M --bloques G's six lines).
  std::string Lineas;
  // "Desviación típica teórica del total: 0,03064; banda teórica π ± 0,06006", of the
  // class's needle, whose chance of crossing follows for the laboratory's.
  std::string Teorica;
  // The laboratory's measures as typed back, both empty without them; whether the
  // needle is longer than the spacing (the rows then have lines crossed).
  std::string Longitud, Separacion;
  bool Larga = false;
};

TextosTabla TextosDe(const TablaClase& Tabla);
