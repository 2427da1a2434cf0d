/*
 * Walks the text one UTF-8 sequence at a time, decoding each into a code point that decides
 * between copying and escaping. Each step removes at least one byte, so the walk ends.
 */
#include "visible.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at the start of t (shortest form, no
// surrogates, at most U+10FFFF), and its code point; 0 when there is none.
size_t SecuenciaUtf8(std::string_view t, uint32_t& Punto) {
  const auto b = [&t](size_t i) { return static_cast<unsigned char>(t[i]); };
  const unsigned char c = b(0);
  size_t largo;
  uint32_t minimo;
  if (c < 0x80) {
    Punto = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    largo = 2, minimo = 0x80, Punto = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    largo = 3, minimo = 0x800, Punto = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    largo = 4, minimo = 0x10000, Punto = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (t.size() < largo) return 0;
  for (size_t i = 1; i < largo; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    Punto = Punto << 6 | (b(i) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 AF decodes to 0x2F, below 0x80.
  if (Punto < minimo || Punto > 0x10FFFF || (Punto >= 0xD800 && Punto <= 0xDFFF)) return 0;
  return largo;
}

std::string Hex(const char* Formato, unsigned Valor) {
  char t[8];
  std::snprintf(t, sizeof t, Formato, Valor);
  return t;
}

}  // namespace

std::string TextoVisible(std::string_view Texto) {
  std::string r;
  r.reserve(Texto.size());
  while (!Texto.empty()) {
    uint32_t punto = 0;
    const size_t largo = SecuenciaUtf8(Texto, punto);
    if (largo == 0) {
      // Only the first byte is consumed: in "caf\xE9.svg" E9 announces three bytes, the dot does
      // not continue it, and the dot is then read afresh.
      r += Hex("\\x%02X", static_cast<unsigned char>(Texto[0]));
      Texto.remove_prefix(1);
      continue;
    }
    if (punto == '\\')
      r += "\\\\";
    else if (punto == '\n')
      r += "\\n";
    else if (punto == '\t')
      r += "\\t";
    else if (punto == '\r')
      r += "\\r";
    else if (punto < 0x20 || punto == 0x7F)
      r += Hex("\\x%02X", punto);
    else if (punto >= 0x80 && punto <= 0x9F)
      r += Hex("\\u%04X", punto);
    else
      r.append(Texto.substr(0, largo));
    Texto.remove_prefix(largo);
  }
  return r;
}
