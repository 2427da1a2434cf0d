#pragma once
// The shape of one way of computing the batch page's verdict ("path"), which each
// path's file fills in (veredicto_escalar.cpp, veredicto_avx2.cpp,
// veredicto_avx512.cpp, veredicto_simd128.cpp) and among which veredicto.h chooses.
#include <cstddef>
#include <cstdint>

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

// Words of the bits of Tiradas throws.
constexpr size_t PalabrasDeMarcas(int64_t Tiradas) {
  return static_cast<size_t>((Tiradas + 31) / 32);
}
