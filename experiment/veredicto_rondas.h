#pragma once
// What the x86 vector paths share beyond their arithmetic: the streams' start,
// the full throws of a register's doubtful lanes, and the verdicts as bits
// (CaminoVeredicto::Marcas), written once over the lanes of either width.
//
// A path's file defines OBJETIVO (its target attribute) before it includes this
// header, and a type of lanes L with, each under that target:
//   using Vector;                        the register of Ancho states
//   Ancho, Corrientes                    lanes to a register, streams to a round
//   Vector Carga(const uint32_t*)        Ancho states, aligned
//   void Guarda(uint32_t*, Vector)       the same, back to memory
//   Vector Todos(uint32_t)               a state in every lane
//   Vector Avanza(Vector, Vector A, Vector C)   each lane's s -> A*s + C
//   void Veredicto(Vector k1, Vector k2, unsigned& Corta, unsigned& Dudosa)
//                                        the lanes beyond the margin past a line,
//                                        and those within it, one bit each
// Every function here takes the path's target, so that the lanes' operations
// inline into them; they are internal to each file that includes this one.
#include <algorithm>
#include <cstdint>

#include "tirada.h"
#include "veredicto_simd.h"

#ifndef OBJETIVO
#error "veredicto_rondas.h: define the path's OBJETIVO first"
#endif

namespace {

namespace veredicto_rondas {

using veredicto_simd::EstadosSeguidos;
using veredicto_simd::Salto;

// The streams' first states from Semilla: lane i of stream j holds throw
// j*Ancho + i of each round.
template <class L>
OBJETIVO inline void Arranca(uint32_t Semilla, typename L::Vector (&k1)[L::Corrientes],
                             typename L::Vector (&k2)[L::Corrientes]) {
  alignas(64) uint32_t e1[L::Corrientes * L::Ancho], e2[L::Corrientes * L::Ancho];
  EstadosSeguidos(Semilla, e1, e2, L::Corrientes * L::Ancho);
  for (int j = 0; j < L::Corrientes; ++j) {
    k1[j] = L::Carga(e1 + j * L::Ancho);
    k2[j] = L::Carga(e2 + j * L::Ancho);
  }
}

// The lanes of Dudosa that cross, each by the full throw.
template <class L>
OBJETIVO unsigned CortanCompletas(typename L::Vector k1, typename L::Vector k2, unsigned Dudosa,
                                  int64_t& Dudosas) {
  alignas(64) uint32_t a1[L::Ancho], a2[L::Ancho];
  L::Guarda(a1, k1);
  L::Guarda(a2, k2);
  unsigned cortan = 0;
  for (int i = 0; i < L::Ancho; ++i)
    if (Dudosa >> i & 1) {
      cortan |= unsigned{CortaSVExactaDe(a1[i], a2[i])} << i;
      ++Dudosas;
    }
  return cortan;
}

// A round's 32 throws making one word of bits; in the last round only the lanes
// of Carriles count (their doubtful throws alone thrown in full).
template <class L>
OBJETIVO inline uint32_t RondaDeMarcas(typename L::Vector (&k1)[L::Corrientes],
                                       typename L::Vector (&k2)[L::Corrientes],
                                       typename L::Vector A, typename L::Vector C,
                                       uint32_t Carriles, int64_t& Dudosas) {
  constexpr unsigned Registro = (uint64_t{1} << L::Ancho) - 1;
  uint32_t palabra = 0;
#pragma GCC unroll 4
  for (int j = 0; j < L::Corrientes; ++j) {
    const unsigned carriles = Carriles >> (L::Ancho * j) & Registro;
    unsigned corta, dudosa;
    L::Veredicto(k1[j], k2[j], corta, dudosa);
    unsigned cortan = corta & carriles;
    if ((dudosa &= carriles)) [[unlikely]]
      cortan |= CortanCompletas<L>(k1[j], k2[j], dudosa, Dudosas);
    palabra |= cortan << (L::Ancho * j);
    k1[j] = L::Avanza(k1[j], A, C);
    k2[j] = L::Avanza(k2[j], A, C);
  }
  return palabra;
}

template <class L>
OBJETIVO void Marcas(uint32_t& Semilla, int32_t Tiradas, uint32_t* Bits, int64_t& Dudosas) {
  if (Tiradas <= 0) return;
  static_assert(L::Corrientes * L::Ancho == 32);
  typename L::Vector k1[L::Corrientes], k2[L::Corrientes];
  Arranca<L>(Semilla, k1, k2);
  using S = Salto<2 * L::Corrientes * L::Ancho>;
  const typename L::Vector A = L::Todos(S::A), C = L::Todos(S::C);
  const int32_t rondas = Tiradas / 32;
  for (int32_t r = 0; r < rondas; ++r) Bits[r] = RondaDeMarcas<L>(k1, k2, A, C, ~0u, Dudosas);
  if (const int32_t resto = Tiradas % 32)
    Bits[rondas] = RondaDeMarcas<L>(k1, k2, A, C, (uint32_t{1} << resto) - 1, Dudosas);
  Semilla = SaltaSemilla(Semilla, 2 * static_cast<uint64_t>(Tiradas));
}

}  // namespace veredicto_rondas

}  // namespace
