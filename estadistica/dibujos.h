#pragma once
// The pictures of repeated experiments and of a run, each laid out once on the
// drawing interface (lienzo.h), for the browser's page as SVG documents and for
// lanzil-lote as SVG or PNG: the histogram of the experiments' estimates with the
// normal curve of the theoretical spread, pi and the mean marked; and a run's
// convergence in two panels over a
// logarithmic axis of throws, the estimate with its 95% band above and, on
// logarithmic axes, its distance to pi beside the band's half-width and the
// theoretical 1.96 * 2.37 / sqrt(n) below.
//
// At any width from 320 pixels: below 800 the legends go under the panels, so
// that a phone's narrow picture keeps its plot clear.
#include <cstdint>
#include <string>
#include <vector>

#include "escala.h"
#include "experimentos.h"
#include "hito.h"
#include "lienzo.h"

inline constexpr int AnchoHistograma = 1200, AltoHistograma = 800;
inline constexpr int AnchoCurva = 1200, AltoCurva = 1300;
// Narrower than this, the legends go under the panels.
inline constexpr int AnchoLeyendaDentro = 800;

// The height that a picture of the given width needs: the desktop's proportions, and
// room for the legends below on a narrow one.
int AltoHistogramaPara(int Ancho);
int AltoCurvaPara(int Ancho);

// The pictures on Lienzo, Ancho x Alto, on the white it already has; a document's
// title and description for them.
void DibujaHistograma(Lienzo& Lienzo, int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                      const ResumenBloques& Resumen, int Ancho = AnchoHistograma,
                      int Alto = AltoHistograma);
std::string TituloHistograma();
std::string DescripcionHistograma(int32_t Tiradas, const ResumenBloques& Resumen);
// Curva: the figures at HitosDensos(Tiradas), in order; for any needle over any
// floor, its estimate, band and law (the seed's by default).
void DibujaCurva(Lienzo& Lienzo, const std::vector<Hito>& Curva, int32_t Tiradas,
                 int Ancho = AnchoCurva, int Alto = AltoCurva, const MedidasAguja& Medidas = {});
std::string TituloCurva();
// The curve's two panels, the estimate's above and the distance's below.
AreaDibujo PanelEstimacion(int Ancho = AnchoCurva, int Alto = AltoCurva);
AreaDibujo PanelError(int Ancho = AnchoCurva, int Alto = AltoCurva);
std::string DescripcionCurva(int32_t Tiradas);

// The same as SVG documents.
std::string SvgHistograma(int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                          const ResumenBloques& Resumen, int Ancho = AnchoHistograma,
                          int Alto = AltoHistograma);

std::string SvgCurva(const std::vector<Hito>& Curva, int32_t Tiradas, int Ancho = AnchoCurva,
                     int Alto = AltoCurva);
