#include "png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <system_error>
#include <thread>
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

// A band of rows as raw deflate, ended on a byte boundary (a sync flush) or,
// for the last, with the stream's end, and the Adler-32 of its bytes: bands
// made side by side join into one stream.
struct Banda {
  int Desde = 0, Hasta = 0;
  bool Ultima = false;
  std::vector<uint8_t> Datos;
  uLong Adler = 1;
  size_t Largo = 0;
  bool Bien = false, SinMemoria = false;
};

void Comprime(const QImage& Imagen, Banda& b) noexcept {
  try {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const int ancho = Imagen.width();
    // Each row: its filter byte (none), then its pixels as R, G, B.
    std::vector<uint8_t> fila(1 + 3 * static_cast<size_t>(ancho));
    std::vector<uint8_t> salida(1 << 16);
    bool bien = true;
    for (int y = b.Desde; y < b.Hasta && bien; ++y) {
      const auto* p = reinterpret_cast<const QRgb*>(Imagen.constScanLine(y));
      uint8_t* q = fila.data();
      *q++ = 0;
      for (int x = 0; x < ancho; ++x) {
        const QRgb c = p[x];
        *q++ = static_cast<uint8_t>(qRed(c));
        *q++ = static_cast<uint8_t>(qGreen(c));
        *q++ = static_cast<uint8_t>(qBlue(c));
      }
      b.Adler = adler32(b.Adler, fila.data(), static_cast<uInt>(fila.size()));
      b.Largo += fila.size();
      z.next_in = fila.data();
      z.avail_in = static_cast<uInt>(fila.size());
      const int modo = y + 1 < b.Hasta ? Z_NO_FLUSH : b.Ultima ? Z_FINISH : Z_SYNC_FLUSH;
      do {
        z.next_out = salida.data();
        z.avail_out = static_cast<uInt>(salida.size());
        if (deflate(&z, modo) == Z_STREAM_ERROR) {
          bien = false;
          break;
        }
        b.Datos.insert(b.Datos.end(), salida.data(), z.next_out);
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    b.Bien = bien;
  } catch (const std::bad_alloc&) {
    b.SinMemoria = true;
  }
}

}  // namespace

bool EscribePng(QIODevice& Destino, const QImage& Imagen) {
  const int ancho = Imagen.width(), alto = Imagen.height();
  if (Imagen.format() != QImage::Format_RGB32 || ancho <= 0 || alto <= 0) return false;

  // The rows in bands of at least 128, compressed side by side where threads
  // can be had; the first on this one.
  const int hilos = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int bandas = std::clamp(alto / 128, 1, hilos);
  std::vector<Banda> b(static_cast<size_t>(bandas));
  for (int i = 0; i < bandas; ++i) {
    b[i].Desde = static_cast<int>(int64_t{alto} * i / bandas);
    b[i].Hasta = static_cast<int>(int64_t{alto} * (i + 1) / bandas);
    b[i].Ultima = i + 1 == bandas;
  }
  std::vector<std::thread> trabajo;
  trabajo.reserve(b.size());
  for (size_t i = 1; i < b.size(); ++i) {
    try {
      trabajo.emplace_back(Comprime, std::cref(Imagen), std::ref(b[i]));
    } catch (const std::system_error&) {
      Comprime(Imagen, b[i]);  // no thread: here
    }
  }
  Comprime(Imagen, b[0]);
  for (std::thread& h : trabajo) h.join();
  uLong adler = b[0].Adler;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i].SinMemoria) throw std::bad_alloc();
    if (!b[i].Bien) return false;
    if (i > 0) adler = adler32_combine(adler, b[i].Adler, static_cast<z_off_t>(b[i].Largo));
  }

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
  // The zlib stream: its header (deflate, a 32 KiB window, the fastest level),
  // the bands, the Adler-32 of every byte; in IDAT chunks of 64 KiB.
  std::vector<uint8_t> idat = {0x78, 0x01};
  for (const Banda& x : b) idat.insert(idat.end(), x.Datos.begin(), x.Datos.end());
  uint8_t cola[4];
  Trozos::Grande(cola, static_cast<uint32_t>(adler));
  idat.insert(idat.end(), cola, cola + 4);
  constexpr size_t Trozo = size_t{1} << 16;
  for (size_t i = 0; i < idat.size(); i += Trozo)
    if (!t.Escribe("IDAT", idat.data() + i, std::min(idat.size() - i, Trozo))) return false;
  return t.Escribe("IEND", nullptr, 0);
}
