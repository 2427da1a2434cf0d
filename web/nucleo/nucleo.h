#pragma once
// The experiment's interface for the browser pages: plain C functions over the
// experiment's own routines, exported from the WebAssembly module and called
// through nucleo.js, which alone handles memory and texts across the boundary.
// Every figure and text of the experiment comes from here.
//
// The generator state travels in and out: the page keeps its one Semilla and
// hands it to whatever throws next (a single throw, a batch, a worker), so all
// of them take their draws from one sequence, as on the desktop.
//
// Failures: a function that can fail returns 0 when done and 1 when an error
// was raised, with its message left for NucleoMensajeError. Texts are the
// desktop's 8-bit Western texts (one byte a character), ended by a zero byte,
// and stay valid until the next call.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The message of the last error raised, as the desktop's error box carries it:
// "'12x' is not a valid integer value", "Floating point overflow", ... Like the
// desktop's box it ends at a zero byte that a text read by LeeEntero may hold.
const char* NucleoMensajeError(void);

// A block of the module's memory for the wrapper's arguments and results, and
// its release (malloc and free; null when there is no room).
void* NucleoReserva(int32_t Bytes);
void NucleoLibera(void* Bloque);

// ---- The single-throw page ----------------------------------------------

// One throw, as CortaVer makes it on the page: from the state Semilla, on a
// board Ancho x Alto pixels (each 0 to 2^24). Its two draws leave the
// generator in Semilla.
typedef struct {
  uint32_t Semilla;  // the state after the throw
  int32_t Corta;     // 1 when the needle crosses a line
  int32_t InicioX, InicioY, FinX, FinY;
} NucleoTiradaVer;

int32_t NucleoCortaVer(uint32_t Semilla, int32_t Ancho, int32_t Alto, NucleoTiradaVer* Tirada);

// What a page keeps: the generator state and its two tallies (TiradasVer and
// CortesVer, or TiradasSV and CortesSV).
typedef struct {
  uint32_t Semilla;
  int32_t Tiradas, Cortes;
} NucleoPagina;

// A press of "Tirar una vez" on the page's tallies, as the desktop's handler
// makes it: the throw, counted. At the tally's top (2147483647) the press makes
// no throw and changes nothing: Hecha 0.
int32_t NucleoTiraVer(NucleoPagina* Pagina, int32_t Ancho, int32_t Alto, NucleoTiradaVer* Tirada,
                      int32_t* Hecha);

// ---- Counting: the batch page --------------------------------------------

// How the crossings are counted; every way gives the same figures.
enum {
  NucleoCaminoElegido = -1,  // the fastest that this module has
  NucleoCaminoExacto = 0,    // every throw in full, as the single-throw page makes it
  NucleoCaminoEscalar = 1,   // the fast verdict in double, one throw after another
  NucleoCaminoSimd = 2,      // the fast verdict in 128-bit SIMD (lanzil-nucleo-simd.wasm only)
};

// 1 when this module has the way Camino, 0 when not.
int32_t NucleoHayCamino(int32_t Camino);
// The way that NucleoCaminoElegido stands for here.
int32_t NucleoCaminoDeModulo(void);

// The crossings among the next Tiradas throws (0 to 2147483647) from the state
// Semilla, the batch page's verdict (CortaSV). A worker counts a long run in
// pieces, handing each piece the Semilla the last one left.
typedef struct {
  uint32_t Semilla;  // the state after the last throw counted
  int32_t Cortes;    // crossings among them
  double Completas;  // throws that needed the full throw (for measurements)
} NucleoCuenta;

int32_t NucleoCuentaCortes(uint32_t Semilla, int32_t Tiradas, int32_t Camino, NucleoCuenta* Cuenta);

// Up to Tiradas more throws of the batch page onto its tallies, by the fastest
// path, and as many as the throw tally's top leaves room for: Hechas of them.
int32_t NucleoTiraSV(NucleoPagina* Pagina, int32_t Tiradas, int32_t* Hechas);

// The count of a batch run from the count box's text (Largo bytes): LeeEntero's
// value, and 1 where that fails or gives less than 1. Never fails.
int32_t NucleoLeeCuenta(const char* Texto, int32_t Largo);
// Why that text reads as that count, in a line for the person who typed it;
// empty where the text is the count as the box shows it.
const char* NucleoExplicaCuenta(const char* Texto, int32_t Largo);
// The notice of a tally at its top, as the window shows it: the batch page's
// (its run made Hechas of the Pedidas throws asked) and the single-throw page's.
const char* NucleoAvisoTopeSV(int32_t Hechas, int32_t Pedidas);
const char* NucleoAvisoTopeVer(void);

// ---- The generator --------------------------------------------------------

// The state Pasos draws after Semilla (two draws a throw); Pasos a whole number
// from 0 to 2^53. The generator runs through all 2^32 states, so workers that
// start at SaltaSemilla(s, 2 * k * n) count disjoint stretches of one run.
int32_t NucleoSaltaSemilla(uint32_t Semilla, double Pasos, uint32_t* Nueva);

// ---- Figures and texts ----------------------------------------------------

// EstimaPi for the tallies Tiradas and Cortes (0 < Cortes <= Tiradas): the held
// value, exact in double, and its TextoReal (23 characters).
int32_t NucleoEstimaPi(int32_t Tiradas, int32_t Cortes, double* Valor);
const char* NucleoTextoEstimaPi(int32_t Tiradas, int32_t Cortes);  // null on error

// TextoEntero: "0", "-2147483648".
const char* NucleoTextoEntero(int32_t n);

// LeeEntero over the Largo bytes at Texto (the count box's text, in the 8-bit
// code page): the value in Valor, or the error "'<text>' is not a valid integer
// value".
int32_t NucleoLeeEntero(const char* Texto, int32_t Largo, int32_t* Valor);

// ---- Repeated experiments --------------------------------------------------
// The entry points of the "Experimentos" page are in nucleo_experimentos.h, over
// the statistics that lanzil-lote --bloques shares.

#ifdef __cplusplus
}
#endif
