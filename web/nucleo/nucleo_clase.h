#pragma once
// The "Clase" page's interface: a class of G groups, group g throwing the stretch
// (g - 1)·M + 1 to g·M of the one sequence; the pooling table with its bands, its
// spreadsheet file and its forest plot; a group's link read back; and "¿Cuándo
// parar?", the count among the first M throws at which the estimate came closest to
// pi.
//
// Texts cross in UTF-8, ended by a zero byte, valid until the next call; several
// come as JSON documents of texts, every figure in them written by the core. A
// failing call returns 1 (or null) and leaves its message, in UTF-8, for
// NucleoClaseMensaje.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NucleoClase NucleoClase;
typedef struct NucleoParada NucleoParada;

const char* NucleoClaseMensaje(void);

// Where a text may be absent (the laboratory's measures), a negative Largo says so.

// The boxes "Número de grupos" (1 to 100), "Tiradas por grupo", and the laboratory's
// "Longitud de la aguja" and "Separación entre líneas", both of which may be blank
// (Largo bytes each): a JSON document {"grupos", "tiradas", "longitud",
// "separacion"} (the measures as typed back, or null), or null with the sentence
// that refuses them.
const char* NucleoLeeClase(const char* TextoGrupos, int32_t LargoGrupos, const char* TextoTiradas,
                           int32_t LargoTiradas, const char* TextoLongitud, int32_t LargoLongitud,
                           const char* TextoSeparacion, int32_t LargoSeparacion);

// A group's link, its parameters grupo, grupos and tiradas, and longitud and
// separacion where it has them, as the address carries them: a JSON document
// {"grupo", "grupos", "tiradas", "desde" (the throws before the group's),
// "semilla" (the generator's state there), "titulo" ("Grupo 3 de 6"), "longitud",
// "separacion" (null without the laboratory's needle)}, or null with the notice
// that the page shows instead.
const char* NucleoLeeEnlaceGrupo(const char* TextoGrupo, int32_t LargoGrupo,
                                 const char* TextoGrupos, int32_t LargoGrupos,
                                 const char* TextoTiradas, int32_t LargoTiradas,
                                 const char* TextoLongitud, int32_t LargoLongitud,
                                 const char* TextoSeparacion, int32_t LargoSeparacion);

// ---- The pooling table ----

// A table of Grupos empty rows (1 to 100), for the laboratory's needle where both
// measures are given (both absent: the seed's needle, with no measures).
NucleoClase* NucleoClaseNueva(int32_t Grupos, const char* TextoLongitud, int32_t LargoLongitud,
                              const char* TextoSeparacion, int32_t LargoSeparacion);
void NucleoClaseLibera(NucleoClase* C);
int32_t NucleoClaseGrupos(const NucleoClase* C);

// A row typed by the teacher: its throws, crossings and, for a needle longer than
// the spacing, lines crossed; all blank to empty it.
int32_t NucleoClasePonFila(NucleoClase* C, int32_t Grupo, const char* TextoTiradas,
                           int32_t LargoTiradas, const char* TextoCortes, int32_t LargoCortes,
                           const char* TextoLineas, int32_t LargoLineas);

// Group Grupo's row counted on its stretch of Tiradas throws with the table's needle,
// by the fastest path (the seed's, or the laboratory's),
// up to Cuantas throws a call so that the page answers between two: each call goes
// on where the last one for the same group and count stopped, and Hechas gets the
// throws of the stretch counted so far; the row is in once they are Tiradas.
int32_t NucleoClaseSimulaGrupo(NucleoClase* C, int32_t Grupo, int32_t Tiradas, int32_t Cuantas,
                               int32_t* Hechas);

// The table's texts as JSON: {"filas": [{"grupo", "tiradas", "cortes", "lineas"
// (for a long needle), "estimacion", "bajo", "alto", "piDentro"}...], "total": the
// same for the pooled row or null, "lineas": lanzil-lote's lines for the pooled
// throws, "teorica", "longitud" and "separacion" (the needle's, or null), "larga"
// (the needle longer than the spacing)}.
const char* NucleoClaseTabla(const NucleoClase* C);

// The forest plot as an SVG document Ancho pixels wide (320 to 4096), and its height.
const char* NucleoClaseSvg(const NucleoClase* C, int32_t Ancho);
int32_t NucleoClaseAltoSvg(const NucleoClase* C, int32_t Ancho);

// The table as a spreadsheet file (UTF-8 with its mark, semicolons, decimal
// commas), and a file read back into the table: refused, the sentence names the
// line and the field, and the table is as it was.
const char* NucleoClaseCsv(const NucleoClase* C);
int32_t NucleoClaseLeeCsv(NucleoClase* C, const char* Texto, int32_t Largo);

// ---- "¿Cuándo parar?" ----

// A search through the first Tiradas throws from start-up (1 to 2147483647), of the
// class C's needle (the seed's where C is null).
NucleoParada* NucleoParadaNueva(int32_t Tiradas, const NucleoClase* C);
void NucleoParadaLibera(NucleoParada* P);
// Up to Cuantas more throws looked through: Cifras gets the throws seen so far, then
// 1 when all are seen.
int32_t NucleoParadaAvanza(NucleoParada* P, int32_t Cuantas, double* Cifras);
// Once all are seen: {"mejorTiradas", "mejorCortes", "mejorLineas", "tiradas",
// "cortes", "lineas", "completas" (counts made in full), "texto"} as JSON.
const char* NucleoParadaResultado(const NucleoParada* P);

#ifdef __cplusplus
}
#endif
