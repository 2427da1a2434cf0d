#pragma once
// The batch page's verdict at the machine's speed. The verdict depends only on the
// generator states of the throw's two draws, k1 (position) and k2 (angle); each way
// of computing it ("path") approximates the second end in double or single
// precision, reads the verdict off wherever the end lies farther than the path's
// margin from a line, and makes the throw in full (TiraDe) only inside it. Every
// path gives the full throw's verdict for every pair: the margins' argument is in
// veredicto_escalar.h and veredicto_simd.h, and bench/verdict_sweep checks it over
// all 2^32 angle states.
//
// The portable scalar path is always there; the vector paths where the processor
// has their instructions, chosen at run time, so that one binary runs everywhere.
#include <cstdint>
#include <span>

#include "camino_veredicto.h"

// Every path built into this binary, the portable scalar one first; those the
// processor lacks among them (see Disponible).
std::span<const CaminoVeredicto* const> CaminosVeredicto();

// The path that counts: the widest the processor has, or the scalar one when the
// environment variable LANZIL_SIN_VECTORES is set to anything but 0 or empty.
const CaminoVeredicto& CaminoElegido();

// The choice for a given value of LANZIL_SIN_VECTORES (null when unset).
const CaminoVeredicto& CaminoPara(const char* SinVectores);

// The crossings among the next Tiradas throws from Semilla on the chosen path.
int32_t CuentaCortesSV(uint32_t& Semilla, int32_t Tiradas);

// The verdicts of the next Tiradas throws from Semilla, one bit each (as
// CaminoVeredicto::Marcas), on the chosen path.
void MarcasSV(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits);
