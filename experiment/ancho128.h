#pragma once
// Unsigned 128-bit integers for the software extended arithmetic: the full
// product of two 64-bit words and the division of 128 bits by 64. Where the
// compiler has a 128-bit integer type it does the work; elsewhere the same
// results come from 32-bit halves, so that every compiler gives the same bits.
#include <bit>
#include <cstdint>

struct Ancho128 {
  uint64_t Alto = 0;
  uint64_t Bajo = 0;
  friend constexpr bool operator==(const Ancho128&, const Ancho128&) = default;
};

// a * b from four 32-bit partial products.
constexpr Ancho128 ProductoPortatil(uint64_t a, uint64_t b) {
  const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column cannot overflow: three terms below 2^32 each, at most.
  const uint64_t medio = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (medio >> 32), (medio << 32) | (p00 & 0xFFFFFFFFu)};
}

// Divides Alto:Bajo by d, for Alto < d (so the quotient fits in 64 bits), by
// schoolbook division in base 2^32 after shifting d until its top bit is set.
constexpr uint64_t CocientePortatil(Ancho128 n, uint64_t d, uint64_t& Resto) {
  constexpr uint64_t Base = uint64_t{1} << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const uint64_t alto = s ? (n.Alto << s) | (n.Bajo >> (64 - s)) : n.Alto;
  const uint64_t bajo = n.Bajo << s;
  const uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
  const uint64_t b1 = bajo >> 32, b0 = bajo & 0xFFFFFFFFu;

  // One base-2^32 digit of the quotient: estimate from the top digits, then
  // correct it (at most twice) against the next digit.
  auto digito = [&](uint64_t arriba, uint64_t siguiente) {
    uint64_t q = arriba / d1, r = arriba % d1;
    while (q >= Base || q * d0 > ((r << 32) | siguiente)) {
      --q;
      r += d1;
      if (r >= Base) break;
    }
    return q;
  };
  const uint64_t q1 = digito(alto, b1);
  const uint64_t medio = ((alto << 32) | b1) - q1 * d;
  const uint64_t q0 = digito(medio, b0);
  const uint64_t resto = ((medio << 32) | b0) - q0 * d;
  Resto = resto >> s;
  return (q1 << 32) | q0;
}

// LANZIL_SIN_ENTERO128 takes the portable path on any compiler, to test it.
#if defined(__SIZEOF_INT128__) && !defined(LANZIL_SIN_ENTERO128)
#define LANZIL_ENTERO128 1
#endif

constexpr Ancho128 Producto(uint64_t a, uint64_t b) {
#ifdef LANZIL_ENTERO128
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  return ProductoPortatil(a, b);
#endif
}

// The top 64 bits of a * b.
constexpr uint64_t ProductoAlto(uint64_t a, uint64_t b) {
  return Producto(a, b).Alto;
}

inline uint64_t Cociente(Ancho128 n, uint64_t d, uint64_t& Resto) {
#ifdef LANZIL_ENTERO128
  const unsigned __int128 x = (static_cast<unsigned __int128>(n.Alto) << 64) | n.Bajo;
  Resto = static_cast<uint64_t>(x % d);
  return static_cast<uint64_t>(x / d);
#else
  return CocientePortatil(n, d, Resto);
#endif
}

// a < b, without a branch: the borrow of a - b.
constexpr bool Menor128(Ancho128 a, Ancho128 b) {
#ifdef LANZIL_ENTERO128
  return ((static_cast<unsigned __int128>(a.Alto) << 64) | a.Bajo) <
         ((static_cast<unsigned __int128>(b.Alto) << 64) | b.Bajo);
#else
  return (a.Alto < b.Alto) | ((a.Alto == b.Alto) & (a.Bajo < b.Bajo));
#endif
}

// Sums and differences modulo 2^128, and shifts, on the pair of words.
constexpr Ancho128 Suma128(Ancho128 a, Ancho128 b) {
  const uint64_t bajo = a.Bajo + b.Bajo;
  return {a.Alto + b.Alto + (bajo < a.Bajo), bajo};
}

constexpr Ancho128 Resta128(Ancho128 a, Ancho128 b) {
  return {a.Alto - b.Alto - (a.Bajo < b.Bajo), a.Bajo - b.Bajo};
}

// Shifts by 0 or more bits. The amounts vary from call to call, so the cases are
// chosen by selection rather than by branch.
constexpr Ancho128 Izquierda128(Ancho128 a, int n) {
  const int k = n & 63;
  const uint64_t bajo = a.Bajo << k;
  const uint64_t alto = (a.Alto << k) | ((a.Bajo >> 1) >> (63 - k));  // no shift by 64
  const bool lejos = n & 64, fuera = n >= 128;
  return {fuera ? 0 : lejos ? bajo : alto, fuera || lejos ? 0 : bajo};
}

constexpr Ancho128 Derecha128(Ancho128 a, int n) {
  const int k = n & 63;
  const uint64_t alto = a.Alto >> k;
  const uint64_t bajo = (a.Bajo >> k) | ((a.Alto << 1) << (63 - k));
  const bool lejos = n & 64, fuera = n >= 128;
  return {fuera || lejos ? 0 : alto, fuera ? 0 : lejos ? alto : bajo};
}

constexpr int CerosIzquierda128(Ancho128 a) {
  return a.Alto ? std::countl_zero(a.Alto) : 64 + std::countl_zero(a.Bajo);
}
