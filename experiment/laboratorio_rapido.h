#pragma once
// The laboratory's paths (camino_laboratorio.h), and which of them counts a pair.
#include <cstddef>
#include <cstdint>
#include <span>

#include "camino_laboratorio.h"

// Every path built into this binary, the portable double one first; those the
// processor lacks among them.
std::span<const CaminoLaboratorio* const> CaminosLaboratorio();

// The path for the pair: the widest the processor has among those worth taking
// (the portable one alone when SinVectores is set to anything but 0 or
// empty), or null when none is: then every throw is made in full.
const CaminoLaboratorio* CaminoLaboratorioPara(Real6 Longitud, Real6 Separacion,
                                               const char* SinVectores);

// The same, with the environment's LANZIL_SIN_VECTORES.
const CaminoLaboratorio* CaminoLaboratorioElegido(Real6 Longitud, Real6 Separacion);

// For each of n throws given by the generator states their draws leave (K1 the
// position's, K2 the angle's): the lines it crosses, the exact throw's (the path's
// margin, and the exact throw within it, see camino_laboratorio.h), and the reach
// R rho in units of D as the path approximates it, for drawing: within 10^-6 of
// dy / D times the larger of 1 and L / D, some 2^-8 of a pixel on the widest picture
// (within 10^-10 on the paths in double). On the path chosen for the pair, or by
// exact throws where there is none.
void LineasLaboratorio(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas, double* Alcance,
                       size_t n, Real6 Longitud, Real6 Separacion);

// The crossings and lines of the next Tiradas throws from Semilla on the path
// chosen for the pair, or by exact throws where there is none.
CuentaRapida CuentaLaboratorioRapida(uint32_t& Semilla, int32_t Tiradas, Real6 Longitud,
                                     Real6 Separacion);
