#pragma once
// Many short experiments from their verdicts' bits: a stretch of many of them goes
// through the counting path in one pass (one start of its lanes, where a count per
// experiment would start them again for each), and each one's crossings are the
// set bits of its own part of the stretch. lanzil-lote --bloques and the browser's
// Experimentos count them so.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Experiments of up to this many throws are counted from their bits; longer
// ones, whose count amortises the lanes' start, one count each.
inline constexpr int32_t TiradasCortas = 1 << 14;
// Throws whose bits a worker holds at once (8 KiB): whole experiments.
inline constexpr int64_t BitsPorTrozo = 1 << 16;

// The words to hold the bits of Tiradas throws and read them as CortesEnMarcas
// does: two more than the bits need.
constexpr size_t PalabrasParaContar(int64_t Tiradas) {
  return static_cast<size_t>((Tiradas + 31) / 32) + 2;
}

// The set bits among Bits' bits [Desde, Desde + n). Bits holds two words more
// than the bits, so that a window of 64 bits may be read from any bit.
inline int32_t CortesEnMarcas(const uint32_t* Bits, int64_t Desde, int32_t n) {
  // A short window in one read, where the words' bytes lie in the bits' order.
  if constexpr (std::endian::native == std::endian::little) {
    if (n <= 56) {
      uint64_t ventana;
      std::memcpy(&ventana, reinterpret_cast<const unsigned char*>(Bits) + Desde / 8, 8);
      return std::popcount(ventana >> (Desde % 8) & ((uint64_t{1} << n) - 1));
    }
  }
  int32_t cortes = 0;
  while (n > 0) {
    const int desplazamiento = static_cast<int>(Desde % 32);
    const int toma = std::min(n, 32 - desplazamiento);
    const uint32_t mascara = toma == 32 ? ~0u : (uint32_t{1} << toma) - 1;
    cortes += std::popcount(Bits[Desde / 32] >> desplazamiento & mascara);
    Desde += toma;
    n -= toma;
  }
  return cortes;
}
