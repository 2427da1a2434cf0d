#pragma once
// TLienzo: the canvas of an image (TImagenLienzo). It draws into a bitmap with
// a pen that keeps its colour and width between calls and a current position,
// and it puts each pixel where the old board's drawing put it:
//   - a rectangle from (X1, Y1) to (X2, Y2) covers columns X1..X2-1 and rows
//     Y1..Y2-1, its 1-pixel outline on the outermost ones, the inside filled
//     with the brush;
//   - a 1-pixel line leaves out its last pixel;
//   - a wider line is centred on the pixels of its path and has round ends
//     (width 3 on row 60 covers rows 59..61; width 2 covers rows 60..61);
//   - whatever falls outside the bitmap is clipped.
// Nothing is antialiased. Every call schedules a repaint of the image, so the
// screen shows the drawing once the running handler has returned.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

// What a canvas draws on: a bitmap, and the request that the screen show it.
class TSuperficie {
 public:
  virtual QImage& Lienzo() = 0;
  virtual void Repinta() = 0;

 protected:
  ~TSuperficie() = default;
};

// A colour of the form library: red in the low byte, then green, then blue.
using TColor = uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr QRgb RgbDeColor(TColor Color) {
  return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

struct TPluma {
  TColor Color = clBlack;
  int Ancho = 1;
};

// The drawing itself, on any bitmap.
void TrazaLinea(QImage& Mapa, QPoint Desde, QPoint Hasta, const TPluma& Pluma);
void TrazaRectangulo(QImage& Mapa, QRect Rectangulo, const TPluma& Pluma, TColor Brocha);

class TLienzo {
 public:
  explicit TLienzo(TSuperficie& Superficie) : Superficie(Superficie) {}

  // Solid black, 1 pixel wide, until the program sets it.
  TPluma Pluma;
  // The brush is never changed: solid white.
  TColor ColorBrocha() const { return clWhite; }

  void MueveA(int X, int Y) { Posicion = QPoint(X, Y); }
  // From the current position to (X, Y), which becomes the current position.
  void LineaA(int X, int Y);
  void Rectangulo(int X1, int Y1, int X2, int Y2);

 private:
  TSuperficie& Superficie;
  QPoint Posicion;
};
