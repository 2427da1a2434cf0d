#include "lienzo_pixeles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lienzo_svg.h"

namespace {

// Over an opaque pixel, C with opacity a (0 to 255): p + (C - p) a / 255, rounded.
inline void Mezcla(uint8_t* p, Color C, int a) {
  const auto Canal = [a](uint8_t& d, uint8_t s) {
    const int t = (s - d) * a + 128;
    d = static_cast<uint8_t>(d + ((t + (t >> 8)) >> 8));
  };
  Canal(p[0], C.R);
  Canal(p[1], C.G);
  Canal(p[2], C.B);
}

inline double Entre01(double v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// A pixel's index from a coordinate, far beyond the largest picture kept to
// +-10^9 (not a number to the low end), so that no shape can overflow it.
inline int Pixel(double v) {
  return static_cast<int>(!(v > -1e9) ? -1e9 : (v > 1e9 ? 1e9 : v));
}

// The first whole pixel whose centre lies at or after v.
inline int DesdeCentro(double v) {
  return Pixel(std::ceil(v - 0.5));
}

// One edge of a polygon into the coverage accumulated along each row (Fila, with
// Paso floats a row, Ancho + 2 of them for Ancho pixels): what the edge adds to the
// signed area to its right, spread over the pixels it passes through, so that a
// running sum along the row gives each pixel's covered share. Coordinates are the
// box's own, x within [0, Ancho].
void Arista(float* A, int Paso, int Ancho, int Alto, double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;
  double sentido = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    sentido = -1;
  }
  const double dxdy = (x1 - x0) / (y1 - y0);
  const int j0 = std::max(0, Pixel(std::floor(y0)));
  const int j1 = std::min(Alto, Pixel(std::ceil(y1)));
  for (int j = j0; j < j1; ++j) {
    const double ya = std::max<double>(j, y0), yb = std::min<double>(j + 1, y1);
    if (!(yb > ya)) continue;
    const double d = (yb - ya) * sentido;
    const double xa = std::clamp(x0 + (ya - y0) * dxdy, 0.0, double(Ancho));
    const double xb = std::clamp(x0 + (yb - y0) * dxdy, 0.0, double(Ancho));
    float* f = A + static_cast<size_t>(j) * Paso;
    const double izq = std::min(xa, xb), der = std::max(xa, xb);
    const double izqPiso = std::floor(izq);
    const int i0 = static_cast<int>(izqPiso), i1 = Pixel(std::ceil(der));
    if (i1 <= i0 + 1) {
      // Within one pixel: its share left of the edge's middle, the rest to the next.
      const double medio = 0.5 * (xa + xb) - izqPiso;
      f[i0] += static_cast<float>(d * (1 - medio));
      f[i0 + 1] += static_cast<float>(d * medio);
      continue;
    }
    // Across several: the triangles at either end, an even share between.
    const double s = 1 / (der - izq);
    const double fi = izq - izqPiso;
    const double a0 = 0.5 * s * (1 - fi) * (1 - fi);
    const double fd = der - std::ceil(der) + 1;
    const double am = 0.5 * s * fd * fd;
    f[i0] += static_cast<float>(d * a0);
    if (i1 == i0 + 2) {
      f[i0 + 1] += static_cast<float>(d * (1 - a0 - am));
    } else {
      const double a1 = s * (1.5 - fi);
      f[i0 + 1] += static_cast<float>(d * (a1 - a0));
      for (int i = i0 + 2; i < i1 - 1; ++i) f[i] += static_cast<float>(d * s);
      const double a2 = a1 + (i1 - i0 - 3) * s;
      f[i1 - 1] += static_cast<float>(d * (1 - a2 - am));
    }
    f[i1] += static_cast<float>(d * am);
  }
}

}  // namespace

void Imagen::Dimensiona(int W, int H) {
  Ancho = std::max(0, W);
  Alto = std::max(0, H);
  Rgba.assign(static_cast<size_t>(Ancho) * Alto * 4, 255);
}

void Zona::Junta(const Zona& o) {
  if (o.X0 >= o.X1 || o.Y0 >= o.Y1) return;
  if (X0 >= X1 || Y0 >= Y1) {
    *this = o;
    return;
  }
  X0 = std::min(X0, o.X0);
  Y0 = std::min(Y0, o.Y0);
  X1 = std::max(X1, o.X1);
  Y1 = std::max(Y1, o.Y1);
}

LienzoPixeles::LienzoPixeles(Imagen& D) : Destino(D), Recorte{0, 0, D.Ancho, D.Alto} {}

LienzoPixeles::~LienzoPixeles() {
  Termina();
}

void LienzoPixeles::Toca(int X0, int Y0, int X1, int Y1) {
  Tocado.Junta({X0, Y0, X1, Y1});
}

void LienzoPixeles::Llena(int X0, int Y0, int X1, int Y1, Color C) {
  X0 = std::max(X0, Recorte.X0);
  Y0 = std::max(Y0, Recorte.Y0);
  X1 = std::min(X1, Recorte.X1);
  Y1 = std::min(Y1, Recorte.Y1);
  if (X0 >= X1 || Y0 >= Y1 || C.A == 0) return;
  Termina();
  Toca(X0, Y0, X1, Y1);
  for (int y = Y0; y < Y1; ++y) {
    uint8_t* p = Destino.Rgba.data() + (static_cast<size_t>(y) * Destino.Ancho + X0) * 4;
    for (int x = X0; x < X1; ++x, p += 4) {
      if (C.A == 255) {
        p[0] = C.R;
        p[1] = C.G;
        p[2] = C.B;
      } else {
        Mezcla(p, C, C.A);
      }
    }
  }
}

// The side of the squares the strokes are put down by: 64 pixels, 16 KB of mask.
constexpr int LadoCuadro = 64;

// Four lanes of floats, or of their whole parts: the compilers' own vectors, which
// become SSE on x86 and SIMD128 in WebAssembly (or plain code where there is none).
typedef float F4 __attribute__((vector_size(16)));
// Where x86 has no SSE (the i686 target), GCC warns that such a value passes
// differently between functions; none of these leaves this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

inline F4 Acota01(F4 v) {
  v = v > 0.0f ? v : 0.0f;
  return v < 1.0f ? v : 1.0f;
}

// A smoothed stroke with flat ends gathered into the mask within Cuadro. Along its
// steeper axis each row (or column) of pixels that it spans is cut by a run of the
// stroke as wide as its width over the cosine of its slant, centred where the
// stroke's middle crosses the row's middle; each pixel is covered by its share of
// that run, times the row's share of the stroke's span (less than one at its two
// ends). Every row then carries the stroke's width times its length over the rows,
// as the shape itself does. Over a pixel that strokes already cover by m, one that
// covers it by c leaves m + (1 - m) c, as drawing one over the other would. Four
// pixels of a run at a time; the mask has room for the last four's overhang.
template <bool Traspuesta>
void LienzoPixeles::Cubre(const TrazoSuave& T, const Zona& Cuadro) {
  // m along the steeper axis, c across it.
  const double am = Traspuesta ? T.A.X : T.A.Y, ac = Traspuesta ? T.A.Y : T.A.X;
  const double bm = Traspuesta ? T.B.X : T.B.Y, bc = Traspuesta ? T.B.Y : T.B.X;
  const double dm = bm - am, dc = bc - ac;
  const double largo = std::sqrt(dm * dm + dc * dc);
  const float paso = static_cast<float>(dc / dm);
  const float mitad = static_cast<float>(T.Grosor * largo / (2 * std::fabs(dm)));
  const double minM = std::min(am, bm), maxM = std::max(am, bm);
  const int m0 = std::max(Traspuesta ? Cuadro.X0 : Cuadro.Y0, Pixel(std::floor(minM)));
  const int m1 = std::min(Traspuesta ? Cuadro.X1 : Cuadro.Y1, Pixel(std::ceil(maxM)));
  const int c0 = Traspuesta ? Cuadro.Y0 : Cuadro.X0, c1 = Traspuesta ? Cuadro.Y1 : Cuadro.X1;
  const int trozos = (static_cast<int>(2 * mitad) + 2 + 3) / 4;
  const size_t W = static_cast<size_t>(Destino.Ancho);
  const F4 carriles{0, 1, 2, 3};
  for (int m = m0; m < m1; ++m) {
    const double desde = std::max<double>(m, minM), hasta = std::min<double>(m + 1, maxM);
    const float parte = static_cast<float>(hasta - desde);
    const float centro = static_cast<float>(ac + ((desde + hasta) / 2 - am) * paso);
    const float izq = centro - mitad, der = centro + mitad;
    const int primero = std::max(c0, Pixel(std::floor(izq)));
    for (int k = 0; k < trozos; ++k) {
      const int i = primero + 4 * k;
      if (i >= c1) break;
      const F4 x = static_cast<float>(i) + carriles;
      const F4 hastaX = x + 1.0f;
      F4 c = (hastaX < der ? hastaX : der) - (x > izq ? x : izq);
      c = Acota01(c) * parte;
      c = x < static_cast<float>(c1) ? c : 0.0f;
      if (Traspuesta) {
        // Down a column: four rows apart.
        for (int l = 0; l < 4 && i + l < c1; ++l) {
          float& v = Mascara[static_cast<size_t>(i + l) * W + m];
          v += (1 - v) * c[l];
        }
      } else {
        float* q = Mascara.data() + static_cast<size_t>(m) * W + i;
        F4 v;
        std::memcpy(&v, q, sizeof v);
        v += (1.0f - v) * c;
        std::memcpy(q, &v, sizeof v);
      }
    }
  }
}

void LienzoPixeles::Suave(PuntoDibujo A, PuntoDibujo B, Color C, double Grosor) {
  if (C.A == 0 || !(Grosor > 0)) return;
  const double largo = std::hypot(B.X - A.X, B.Y - A.Y);
  if (!(largo > 0) || !std::isfinite(largo)) return;
  // Every pixel within half the width and half a pixel of it, on either axis.
  const double m = Grosor / 2 + 1;
  Zona z{std::max(Recorte.X0, Pixel(std::floor(std::min(A.X, B.X) - m))),
         std::max(Recorte.Y0, Pixel(std::floor(std::min(A.Y, B.Y) - m))),
         std::min(Recorte.X1, Pixel(std::ceil(std::max(A.X, B.X) + m))),
         std::min(Recorte.Y1, Pixel(std::ceil(std::max(A.Y, B.Y) + m)))};
  if (z.X0 >= z.X1 || z.Y0 >= z.Y1) return;
  if (!Cola.empty() &&
      (C.R != ColorCola.R || C.G != ColorCola.G || C.B != ColorCola.B || C.A != ColorCola.A))
    Termina();
  ColorCola = C;
  Toca(z.X0, z.Y0, z.X1, z.Y1);
  Cola.push_back({A, B, static_cast<float>(Grosor), z});
}

void LienzoPixeles::Termina() {
  if (Cola.empty()) return;
  const int nx = (Destino.Ancho + LadoCuadro - 1) / LadoCuadro;
  const int ny = (Destino.Alto + LadoCuadro - 1) / LadoCuadro;
  // The strokes of each square in their order, by counting first.
  PorCuadro.assign(static_cast<size_t>(nx) * ny + 1, 0);
  const auto Cuadros = [&](const TrazoSuave& t, auto&& Haz) {
    for (int cy = t.Dentro.Y0 / LadoCuadro; cy <= (t.Dentro.Y1 - 1) / LadoCuadro; ++cy)
      for (int cx = t.Dentro.X0 / LadoCuadro; cx <= (t.Dentro.X1 - 1) / LadoCuadro; ++cx)
        Haz(static_cast<size_t>(cy) * nx + cx);
  };
  for (const TrazoSuave& t : Cola) Cuadros(t, [&](size_t k) { ++PorCuadro[k + 1]; });
  for (size_t k = 1; k < PorCuadro.size(); ++k) PorCuadro[k] += PorCuadro[k - 1];
  Indices.resize(PorCuadro.back());
  {
    std::vector<uint32_t> lleno(PorCuadro.begin(), PorCuadro.end() - 1);
    for (size_t i = 0; i < Cola.size(); ++i)
      Cuadros(Cola[i], [&](size_t k) { Indices[lleno[k]++] = static_cast<uint32_t>(i); });
  }
  // Three bytes more than the picture: the last run's overhang.
  if (Mascara.size() != static_cast<size_t>(Destino.Ancho) * Destino.Alto + 3)
    Mascara.assign(static_cast<size_t>(Destino.Ancho) * Destino.Alto + 3, 0.0f);
  Zona cubierta;
  for (int cy = 0; cy < ny; ++cy)
    for (int cx = 0; cx < nx; ++cx) {
      const size_t k = static_cast<size_t>(cy) * nx + cx;
      const Zona cuadro{cx * LadoCuadro, cy * LadoCuadro,
                        std::min(Destino.Ancho, (cx + 1) * LadoCuadro),
                        std::min(Destino.Alto, (cy + 1) * LadoCuadro)};
      for (uint32_t j = PorCuadro[k]; j < PorCuadro[k + 1]; ++j) {
        const TrazoSuave& t = Cola[Indices[j]];
        const Zona z{std::max(cuadro.X0, t.Dentro.X0), std::max(cuadro.Y0, t.Dentro.Y0),
                     std::min(cuadro.X1, t.Dentro.X1), std::min(cuadro.Y1, t.Dentro.Y1)};
        if (std::fabs(t.B.Y - t.A.Y) >= std::fabs(t.B.X - t.A.X))
          Cubre<false>(t, z);
        else
          Cubre<true>(t, z);
        cubierta.Junta(z);
      }
    }
  // The colour through the mask, which is left clear again.
  const float opacidad = ColorCola.A;
  for (int y = cubierta.Y0; y < cubierta.Y1; ++y) {
    float* m = Mascara.data() + static_cast<size_t>(y) * Destino.Ancho;
    uint8_t* p = Destino.Rgba.data() + static_cast<size_t>(y) * Destino.Ancho * 4;
    for (int x = cubierta.X0; x < cubierta.X1; ++x) {
      if (m[x] == 0) continue;
      const int a = static_cast<int>(m[x] * opacidad + 0.5f);
      if (a) Mezcla(p + 4 * x, ColorCola, a);
      m[x] = 0;
    }
  }
  Cola.clear();
}

void LienzoPixeles::Linea(PuntoDibujo A, PuntoDibujo B, Color C, double Grosor, bool Nitida,
                          bool Rayas) {
  if (Rayas) {
    // Dashes of 4 widths and gaps of 2, from the start.
    const double dx = B.X - A.X, dy = B.Y - A.Y, largo = std::hypot(dx, dy);
    const double paso = 6 * Grosor, raya = 4 * Grosor;
    if (!(largo > 0) || !(paso > 0)) return;
    for (double s = 0; s < largo; s += paso) {
      const double f = std::min(largo, s + raya);
      Linea({A.X + dx * s / largo, A.Y + dy * s / largo},
            {A.X + dx * f / largo, A.Y + dy * f / largo}, C, Grosor, Nitida, false);
    }
    return;
  }
  const bool recta = A.X == B.X || A.Y == B.Y;
  if (!Nitida || !recta) {
    Suave(A, B, C, Grosor);
    return;
  }
  // Along a row or a column, on whole pixels: those whose centres it covers.
  const int g = static_cast<int>(std::max(1.0, std::round(Grosor)));
  if (A.Y == B.Y) {
    const int y0 = DesdeCentro(A.Y - g / 2.0);
    Llena(DesdeCentro(std::min(A.X, B.X)), y0, DesdeCentro(std::max(A.X, B.X)), y0 + g, C);
  } else {
    const int x0 = DesdeCentro(A.X - g / 2.0);
    Llena(x0, DesdeCentro(std::min(A.Y, B.Y)), x0 + g, DesdeCentro(std::max(A.Y, B.Y)), C);
  }
}

void LienzoPixeles::Rectangulo(double X, double Y, double W, double H, Color C) {
  Llena(DesdeCentro(X), DesdeCentro(Y), DesdeCentro(X + W), DesdeCentro(Y + H), C);
}

void LienzoPixeles::Marco(double X, double Y, double W, double H, Color Trazo_, Color Relleno) {
  const int x0 = static_cast<int>(std::lround(X)), y0 = static_cast<int>(std::lround(Y));
  const int x1 = static_cast<int>(std::lround(X + W)), y1 = static_cast<int>(std::lround(Y + H));
  if (Relleno.A) Llena(x0 + 1, y0 + 1, x1, y1, Relleno);
  Llena(x0, y0, x1 + 1, y0 + 1, Trazo_);
  Llena(x0, y1, x1 + 1, y1 + 1, Trazo_);
  Llena(x0, y0 + 1, x0 + 1, y1, Trazo_);
  Llena(x1, y0 + 1, x1 + 1, y1, Trazo_);
}

void LienzoPixeles::Polilinea(const std::vector<PuntoDibujo>& P, Color C, double Grosor) {
  for (size_t i = 1; i < P.size(); ++i) Suave(P[i - 1], P[i], C, Grosor);
}

void LienzoPixeles::Poligono(const std::vector<PuntoDibujo>& P, Color C) {
  if (P.size() < 3 || C.A == 0) return;
  double minX = P[0].X, maxX = P[0].X, minY = P[0].Y, maxY = P[0].Y;
  for (const PuntoDibujo& q : P) {
    if (!std::isfinite(q.X) || !std::isfinite(q.Y)) return;
    minX = std::min(minX, q.X);
    maxX = std::max(maxX, q.X);
    minY = std::min(minY, q.Y);
    maxY = std::max(maxY, q.Y);
  }
  const int X0 = std::max(Recorte.X0, Pixel(std::floor(minX)));
  const int X1 = std::min(Recorte.X1, Pixel(std::ceil(maxX)));
  const int Y0 = std::max(Recorte.Y0, Pixel(std::floor(minY)));
  const int Y1 = std::min(Recorte.Y1, Pixel(std::ceil(maxY)));
  if (X0 >= X1 || Y0 >= Y1) return;
  Termina();
  const int w = X1 - X0, h = Y1 - Y0, paso = w + 2;
  Acumulado.assign(static_cast<size_t>(paso) * h, 0.0f);
  for (size_t i = 0; i < P.size(); ++i) {
    const PuntoDibujo& a = P[i];
    const PuntoDibujo& b = P[(i + 1) % P.size()];
    Arista(Acumulado.data(), paso, w, h, a.X - X0, a.Y - Y0, b.X - X0, b.Y - Y0);
  }
  Toca(X0, Y0, X1, Y1);
  for (int j = 0; j < h; ++j) {
    const float* f = Acumulado.data() + static_cast<size_t>(j) * paso;
    uint8_t* p = Destino.Rgba.data() + (static_cast<size_t>(Y0 + j) * Destino.Ancho + X0) * 4;
    float suma = 0;
    for (int i = 0; i < w; ++i, p += 4) {
      suma += f[i];
      const int a = static_cast<int>(std::min(1.0f, std::fabs(suma)) * C.A + 0.5f);
      if (a) Mezcla(p, C, a);
    }
  }
}

void LienzoPixeles::Circulo(PuntoDibujo O, double R, Color C) {
  if (!(R > 0) || C.A == 0) return;
  const int x0 = std::max(Recorte.X0, Pixel(std::floor(O.X - R - 1)));
  const int x1 = std::min(Recorte.X1, Pixel(std::ceil(O.X + R + 1)));
  const int y0 = std::max(Recorte.Y0, Pixel(std::floor(O.Y - R - 1)));
  const int y1 = std::min(Recorte.Y1, Pixel(std::ceil(O.Y + R + 1)));
  if (x0 >= x1 || y0 >= y1) return;
  Termina();
  Toca(x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double c = Entre01(R + 0.5 - std::hypot(x + 0.5 - O.X, y + 0.5 - O.Y));
      const int a = static_cast<int>(c * C.A + 0.5);
      if (a) Mezcla(Destino.Rgba.data() + (static_cast<size_t>(y) * Destino.Ancho + x) * 4, C, a);
    }
}

void LienzoPixeles::Segmentos(std::span<const PuntoDibujo> E, Color C, double Grosor) {
  for (size_t i = 0; i + 1 < E.size(); i += 2) Suave(E[i], E[i + 1], C, Grosor);
}

void LienzoPixeles::Cuadros(std::span<const PuntoDibujo> Centros, double Lado, Color C) {
  for (const PuntoDibujo& c : Centros) Rectangulo(c.X - Lado / 2, c.Y - Lado / 2, Lado, Lado, C);
}

void LienzoPixeles::Texto(double X, double Y, const std::string& T, double Pixeles, Anclaje Ancla,
                          double Giro, Color Tono) {
  Pendientes.push_back({X, Y, T, Pixeles, Ancla, Giro, Tono});
}

void LienzoPixeles::Recorta(double X, double Y, double W, double H) {
  Recorte = {std::max(0, DesdeCentro(X)), std::max(0, DesdeCentro(Y)),
             std::min(Destino.Ancho, DesdeCentro(X + W)),
             std::min(Destino.Alto, DesdeCentro(Y + H))};
}

void LienzoPixeles::FinRecorte() {
  Recorte = {0, 0, Destino.Ancho, Destino.Alto};
}

double LienzoPixeles::AnchoDe(const std::string& T, double Pixeles) const {
  return AnchoTexto(T, Pixeles);
}
