#pragma once
// The pictures of the browser's page of repeated experiments, as SVG documents
// drawn from the same figures as lanzil-lote's pictures, laid out as those are: the
// histogram of the experiments' estimates with the normal curve of the theoretical
// spread, pi and the mean marked; and a run's convergence in two panels over a
// logarithmic axis of throws, the estimate with its 95% band above and, on
// logarithmic axes, its distance to pi beside the band's half-width and the
// theoretical 1.96 * 2.37 / sqrt(n) below.
//
// At any width from 320 pixels: below 800 the legends go under the panels, so
// that a phone's narrow picture keeps its plot clear.
#include <cstdint>
#include <string>
#include <vector>

#include "experimentos.h"
#include "hito.h"

inline constexpr int AnchoHistograma = 1200, AltoHistograma = 800;
inline constexpr int AnchoCurva = 1200, AltoCurva = 1300;
// Narrower than this, the legends go under the panels.
inline constexpr int AnchoLeyendaDentro = 800;

// The height that a picture of the given width needs: the desktop's proportions, and
// room for the legends below on a narrow one.
int AltoHistogramaPara(int Ancho);
int AltoCurvaPara(int Ancho);

std::string SvgHistograma(int32_t Tiradas, const FrecuenciaCortes& Frecuencia,
                          const ResumenBloques& Resumen, int Ancho = AnchoHistograma,
                          int Alto = AltoHistograma);

// Curva: the figures at HitosDensos(Tiradas), in order.
std::string SvgCurva(const std::vector<Hito>& Curva, int32_t Tiradas, int Ancho = AnchoCurva,
                     int Alto = AltoCurva);
