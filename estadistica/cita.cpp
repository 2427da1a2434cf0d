#include "cita.h"

std::string Cita(const std::string& Texto) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < Texto.size(); ++i) {
    // A character starts at every byte that is no UTF-8 continuation byte.
    if ((static_cast<unsigned char>(Texto[i]) & 0xC0) == 0x80) continue;
    if (caracteres++ == CitaMaxima) return "«" + Texto.substr(0, i) + "…»";
  }
  return "«" + Texto + "»";
}
