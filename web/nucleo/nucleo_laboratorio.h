#pragma once
// The "Laboratorio" page's interface: the laboratory's needle of length L over a
// floor ruled every D, both typed by the user, its presses of throws taken from the
// page's one generator, the figures and their texts, and the two pictures (the floor
// and the sample space) laid out once for the page's canvases and for the SVG file.
//
// A laboratory (NucleoLaboratorio) holds the pair, the tallies and the last
// throws that the pictures and the CSV show. Texts cross in UTF-8, ended by a zero
// byte, valid until the next call; a failing call returns 1 and leaves its message,
// in UTF-8, for NucleoLaboratorioMensaje.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NucleoLaboratorio NucleoLaboratorio;

const char* NucleoLaboratorioMensaje(void);

// A laboratory with L = D = 1 and nothing thrown; null when there is no memory.
NucleoLaboratorio* NucleoLaboratorioNuevo(void);
void NucleoLaboratorioLibera(NucleoLaboratorio* E);

// Reads the boxes "Longitud de la aguja" and "Separación entre líneas" (UTF-8,
// Largo bytes each). Where both are measures, they become the pair, and if either
// held value changed the figures are cleared (Borradas 1). A refused text leaves
// everything as it was, with the sentence that names its box.
int32_t NucleoLaboratorioMedidas(NucleoLaboratorio* E, const char* TextoLongitud,
                                 int32_t LargoLongitud, const char* TextoSeparacion,
                                 int32_t LargoSeparacion, int32_t* Borradas);

// "Poner a 0": the tallies and the throws kept, cleared; the pair stays.
void NucleoLaboratorioPonACero(NucleoLaboratorio* E);

// A press: up to Tiradas throws (0 to 2147483647) from the generator state Semilla,
// as many as the throw tally's top (2147483647) leaves room for: Hechas of them,
// SemillaTras the state after the last. With Guarda 1 the last AgujasVistas of them
// are made one by one and kept for the pictures and the CSV, the rest counted by
// the fastest path; with Guarda 0 every one is counted so and none is kept.
int32_t NucleoLaboratorioTira(NucleoLaboratorio* E, uint32_t Semilla, int32_t Tiradas,
                              int32_t Guarda, int32_t* Hechas, uint32_t* SemillaTras);

// The tallies: throws, crossings and lines crossed; the throws shown, and the
// number of the first of them.
void NucleoLaboratorioRecuento(const NucleoLaboratorio* E, double* Cinco);

// The texts, one a line: "Número de Tiradas", "Número de Cortes", "Líneas
// cruzadas", "Valor de PI actual", the share of throws that cross, the theoretical
// chance, the 95% band, what the live region says after a press of Ultimas throws,
// and the two pictures' descriptions.
const char* NucleoLaboratorioTextos(const NucleoLaboratorio* E);

// The kept throw number I from the oldest (0 <= I < kept): its number, y, deg, dy and
// lines, into Cinco.
int32_t NucleoLaboratorioAguja(const NucleoLaboratorio* E, int32_t I, double* Cinco);

// A picture laid out for a canvas Ancho x Alto pixels (16 to 8192 each), Escala
// pixels to a CSS pixel (0.25 to 8): Que 0 the floor, 1 the sample space; Parte
// which of its layers (ParteDibujo: 0 all, 1 the ground and the throws before the
// last press, 2 the last press alone, 3 the press before it alone). Returns how
// many numbers the flat form (lienzo_plano.h) has, left at NucleoLaboratorioPlano, with
// its texts at NucleoLaboratorioRotulos (none for an empty part); -1 when it fails.
int32_t NucleoLaboratorioCapas(NucleoLaboratorio* E, int32_t Que, int32_t Parte, int32_t Ancho,
                               int32_t Alto, double Escala);
const float* NucleoLaboratorioPlano(const NucleoLaboratorio* E);
const char* NucleoLaboratorioRotulos(const NucleoLaboratorio* E);

// The two pictures as pixels, for the page's canvases: each drawn by the core into
// an RGBA picture (ImageData's bytes) and kept, with the ground beneath the last
// press, so that a press draws only what it changed: the press before it goes onto
// the ground, pale, and the new one over it. A new size or scale, a clear, or the
// oldest throws gone from the pictures begin it again whole.
//
// Brings picture Que (0 the floor, 1 the sample space), Ancho x Alto pixels (16 to
// 8192 each) at Escala pixels to a CSS pixel (0.25 to 8), up to date, drawing at
// most Tope throws onto its ground on this call (0: all). Returns 1 when the
// picture at NucleoLaboratorioPixeles is up to date, 0 when it is not yet (it is
// still the last whole one, of its size then: call again), -1 when it fails.
// Cambio gets seven numbers: the rectangle of pixels changed since the last
// picture, x0, y0, x1, y1 (x1 and y1 not included); 1 where it was drawn again whole
// (its texts then to be written over it again, NucleoLaboratorioLetras); and the
// picture's width and height.
int32_t NucleoLaboratorioPinta(NucleoLaboratorio* E, int32_t Que, int32_t Ancho, int32_t Alto,
                               double Escala, int32_t Tope, int32_t* Cambio);
const uint8_t* NucleoLaboratorioPixeles(const NucleoLaboratorio* E, int32_t Que);
// The texts of picture Que as the page writes them over its pixels: the flat form
// (lienzo_plano.h) at NucleoLaboratorioPlano and NucleoLaboratorioRotulos, as
// NucleoLaboratorioCapas leaves it; returns how many numbers.
int32_t NucleoLaboratorioLetras(NucleoLaboratorio* E, int32_t Que);

// The sample space's height for a width (16 to 8192) and a scale; 0 out of range.
int32_t NucleoLaboratorioAltoEspacio(int32_t Ancho, double Escala);

// Both pictures side by side as an SVG document, the floor Lado x Lado pixels
// (200 to 4096), its width and height into Tamano.
const char* NucleoLaboratorioSvg(const NucleoLaboratorio* E, int32_t Lado, int32_t* Tamano);

// The kept throws as CSV (laboratorio_cifras.h).
const char* NucleoLaboratorioCsv(const NucleoLaboratorio* E);

#ifdef __cplusplus
}
#endif
