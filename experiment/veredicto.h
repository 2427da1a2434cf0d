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
#include <cstddef>
#include <cstdint>
#include <span>

struct CaminoVeredicto {
  const char* Nombre;
  // An end within Margen of a line takes the full throw.
  double Margen;
  // How far the path's rounding of the position and of the sum y + reach can move
  // the end, beside the reach's own error. The reach's error plus this must stay
  // below Margen.
  double Redondeo;
  bool (*Disponible)();
  // The reach (the needle's vertical extent) for each angle state, exactly as the
  // path computes it, in double.
  void (*Alcances)(const uint32_t* K2, double* Alcance, size_t n);
  // The verdict for each given pair of states.
  void (*Veredictos)(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n);
  // The crossings among the next Tiradas throws from the generator state Semilla,
  // which it leaves after the last draw; adds to Dudosas the throws made in full.
  int32_t (*Cuenta)(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas);
  // The same throws' verdicts one bit each, in order: throw i's in bit i % 32 of
  // Bits[i / 32], the bits of the last word beyond Tiradas clear. For many short
  // experiments, whose crossings are the bits of each one's stretch.
  void (*Marcas)(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits, int64_t& Dudosas);
};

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

// Words of the bits of Tiradas throws.
constexpr size_t PalabrasDeMarcas(int64_t Tiradas) {
  return static_cast<size_t>((Tiradas + 31) / 32);
}

// The full throw's verdict, out of line: the paths' fallback.
bool CortaSVExactaDe(uint32_t k1, uint32_t k2);

// The full throw's held reach dy for the angle state k2, in double (exact: a
// Real6 has 40 significant bits).
double AlcanceRetenido(uint32_t k2);
