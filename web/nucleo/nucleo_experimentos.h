#pragma once
// The "Experimentos" page's interface: B experiments of N throws each, from
// start-up, as lanzil-lote N --bloques B makes them, counted by workers in
// disjoint stretches and put together on the page, with the summary lines and the
// pictures of the shared statistics.
//
// A set of experiments (NucleoExperimentos) lives in the module of whoever made it:
// the page's, holding every worker's crossings, or a worker's, holding its own until
// it hands them over. Its crossings are a table of how many experiments had each
// number of crossings, so that the figures never depend on how the work was cut.
// With one experiment the set also keeps the run's figures at the counts of its
// convergence curve.
//
// Texts cross in UTF-8 (the summary has π, √ and −), ended by a zero byte, valid
// until the next call; a failing call returns 1 and leaves its message, in UTF-8,
// for NucleoExperimentosMensaje.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NucleoExperimentos NucleoExperimentos;

const char* NucleoExperimentosMensaje(void);

// Reads the page's two boxes, "Tiradas por experimento" and "Número de
// experimentos" (UTF-8, Largo bytes each), with lanzil-lote's limits and
// sentences; Valores gets N and B. Nothing is made.
int32_t NucleoLeeExperimentos(const char* TextoTiradas, int32_t LargoTiradas,
                              const char* TextoExperimentos, int32_t LargoExperimentos,
                              int32_t* Valores);

// A set of Experimentos experiments of Tiradas throws each, without crossings yet:
// null, with the message, when lanzil-lote would refuse it.
NucleoExperimentos* NucleoExperimentosNuevos(int32_t Tiradas, int32_t Experimentos);
void NucleoExperimentosLibera(NucleoExperimentos* E);

// ---- A worker's counting ----

// Counts the Cuantos experiments that follow the first Primero (a whole number),
// each from the generator state it starts at, with the module's fastest path, and
// adds their crossings to the set's table.
int32_t NucleoCuentaExperimentos(NucleoExperimentos* E, double Primero, int32_t Cuantos);

// The table's rows: the number of them, then each one's crossings and experiments
// copied to Cortes and Veces (Filas long), the table emptied.
int32_t NucleoFilasExperimentos(const NucleoExperimentos* E);
int32_t NucleoSacaFilasExperimentos(NucleoExperimentos* E, int32_t* Cortes, double* Veces,
                                    int32_t Filas);

// One experiment's run, a stretch at a time: the throws Desde + 1 to Hasta (whole
// numbers, 0 <= Desde < Hasta <= N). NucleoHitosDelTramo gives how many counts of
// the curve fall in the stretch; NucleoCuentaTramo counts it, the crossings within
// it up to each of those counts into CortesEnHitos and all of them into Total.
int32_t NucleoHitosDelTramo(const NucleoExperimentos* E, double Desde, double Hasta);
int32_t NucleoCuentaTramo(const NucleoExperimentos* E, double Desde, double Hasta,
                          int32_t* CortesEnHitos, int32_t* Total);

// A long experiment a stretch at a time: the throws Desde + 1 to Hasta of
// experiment number Experimento (from 0), their crossings into Cortes.
int32_t NucleoCuentaTrozo(const NucleoExperimentos* E, double Experimento, double Desde,
                          double Hasta, int32_t* Cortes);

// ---- The page's set ----

// Adds a worker's rows (as NucleoSacaFilasExperimentos gave them), a counted
// stretch of the one experiment's run, or a counted stretch of one of several
// experiments (which goes into the table once all of its throws are in).
int32_t NucleoAnotaFilasExperimentos(NucleoExperimentos* E, const int32_t* Cortes,
                                     const double* Veces, int32_t Filas);
int32_t NucleoAnotaTramo(NucleoExperimentos* E, double Desde, double Hasta,
                         const int32_t* CortesEnHitos, int32_t Total);
int32_t NucleoAnotaTrozo(NucleoExperimentos* E, double Experimento, double Desde, double Hasta,
                         int32_t Cortes);

// Once every experiment is in: the lines of lanzil-lote N --bloques B, the three
// figures of all the throws and the six of the summary, each ending in a line feed.
const char* NucleoTextoExperimentos(const NucleoExperimentos* E);

// The picture, Ancho pixels wide (320 to 4096), as an SVG document: the histogram
// of the estimates, or with one experiment its convergence curve; and the height
// it takes at that width.
const char* NucleoSvgExperimentos(const NucleoExperimentos* E, int32_t Ancho);
int32_t NucleoAltoSvgExperimentos(const NucleoExperimentos* E, int32_t Ancho);

#ifdef __cplusplus
}
#endif
