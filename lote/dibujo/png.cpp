#include "png.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// A chunk: its length, type and data, and the CRC of type and data.
class Trozos {
 public:
  explicit Trozos(QIODevice& Destino) : Destino_(Destino) {}

  bool Escribe(const char (&Tipo)[5], const uint8_t* Datos, size_t n) {
    std::array<uint8_t, 8> cabeza;
    Grande(cabeza.data(), static_cast<uint32_t>(n));
    for (int i = 0; i < 4; ++i) cabeza[4 + i] = static_cast<uint8_t>(Tipo[i]);
    uLong crc = crc32(0, cabeza.data() + 4, 4);
    if (n > 0) crc = crc32(crc, Datos, static_cast<uInt>(n));
    std::array<uint8_t, 4> cola;
    Grande(cola.data(), static_cast<uint32_t>(crc));
    return Bytes(cabeza.data(), cabeza.size()) && (n == 0 || Bytes(Datos, n)) &&
           Bytes(cola.data(), cola.size());
  }

  bool Bytes(const uint8_t* p, size_t n) {
    return Destino_.write(reinterpret_cast<const char*>(p), static_cast<qint64>(n)) ==
           static_cast<qint64>(n);
  }

  static void Grande(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
  }

 private:
  QIODevice& Destino_;
};

}  // namespace

bool EscribePng(QIODevice& Destino, const QImage& Imagen) {
  const int ancho = Imagen.width(), alto = Imagen.height();
  if (Imagen.format() != QImage::Format_RGB32 || ancho <= 0 || alto <= 0) return false;
  Trozos t(Destino);
  static constexpr uint8_t Firma[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!t.Bytes(Firma, sizeof Firma)) return false;
  uint8_t cabecera[13];
  Trozos::Grande(cabecera, static_cast<uint32_t>(ancho));
  Trozos::Grande(cabecera + 4, static_cast<uint32_t>(alto));
  // 8 bits a sample, RGB, deflate, adaptive filtering (every row's type none), no interlace.
  cabecera[8] = 8;
  cabecera[9] = 2;
  cabecera[10] = cabecera[11] = cabecera[12] = 0;
  if (!t.Escribe("IHDR", cabecera, sizeof cabecera)) return false;

  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
  // Each row in turn: its filter byte, then its pixels as R, G, B; the stream
  // in IDAT chunks of a whole buffer each, but the last.
  std::vector<uint8_t> fila(1 + 3 * static_cast<size_t>(ancho));
  std::vector<uint8_t> salida(1 << 16);
  z.next_out = salida.data();
  z.avail_out = static_cast<uInt>(salida.size());
  bool bien = true;
  for (int y = 0; y < alto && bien; ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(Imagen.constScanLine(y));
    uint8_t* q = fila.data();
    *q++ = 0;
    for (int x = 0; x < ancho; ++x) {
      const QRgb c = p[x];
      *q++ = static_cast<uint8_t>(qRed(c));
      *q++ = static_cast<uint8_t>(qGreen(c));
      *q++ = static_cast<uint8_t>(qBlue(c));
    }
    z.next_in = fila.data();
    z.avail_in = static_cast<uInt>(fila.size());
    const bool ultima = y + 1 == alto;
    for (;;) {
      const int r = deflate(&z, ultima ? Z_FINISH : Z_NO_FLUSH);
      if (r == Z_STREAM_ERROR) {
        bien = false;
        break;
      }
      const bool fin = ultima ? r == Z_STREAM_END : z.avail_in == 0;
      if (z.avail_out == 0 || (fin && ultima)) {
        const size_t n = salida.size() - z.avail_out;
        if (n > 0 && !t.Escribe("IDAT", salida.data(), n)) {
          bien = false;
          break;
        }
        z.next_out = salida.data();
        z.avail_out = static_cast<uInt>(salida.size());
      }
      if (fin) break;
    }
  }
  deflateEnd(&z);
  return bien && t.Escribe("IEND", nullptr, 0);
}
