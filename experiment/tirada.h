#pragma once
// One throw of the needle on a floor ruled with two lines a spacing apart: a
// position y below the upper line and a direction deg over the full circle. The
// needle crosses when its second end, y + L*sin(theta), lies strictly beyond a line.
#include <cstdint>

#include "azar.h"
#include "extended.h"
#include "real6.h"

// A point on the board image, in pixels; origin top-left, Y grows downwards.
struct Punto {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const Punto&, const Punto&) = default;
};

// Needle length and line spacing of each page; all four hold 1.0 for good.
inline constexpr Real6 UnoReal6 = Real6::DeBytes(0x81, 0, 0, 0, 0, 0);
inline constexpr Real6 LongitudVer = UnoReal6;
inline constexpr Real6 SeparacionVer = UnoReal6;
inline constexpr Real6 LongitudSV = UnoReal6;
inline constexpr Real6 SeparacionSV = UnoReal6;

// The fixed numbers of the throw, exactly as the program holds them.
inline constexpr Real6 CotaAngulo = Real6::DeBytes(0x89, 0, 0, 0, 0, 0x34);  // 360.0
inline constexpr Real6 CeroReal6 = Real6{};
inline constexpr float FactorGrados = 2.0f;
inline constexpr float FactorMitad = 0.5f;
inline constexpr float CeroSimple = 0.0f;
inline constexpr int32_t MargenTablero = 60;
// 1/360 rounded to the nearest extended value (and pi, extended.h).
inline const Extended UnoEntre360 = DeBits({0xB60B60B60B60B60B, 0x3FF6});

// The held quantities of one throw, for the board and for tests.
struct Tirada {
  Real6 Y, Deg, Theta, Dy;
  Extended S;
  bool Corta;
};

// The throw for the two draws r1 (position) and r2 (angle), as a pure function.
inline Tirada TiraDe(Extended r1, Extended r2, Real6 Longitud, Real6 Separacion) {
  Tirada t;
  t.Y = AleatorioDe(r1, CeroReal6, Separacion);
  t.Deg = AleatorioDe(r2, CeroReal6, CotaAngulo);
  t.Theta = GuardaReal6(((LeeReal6(t.Deg) * Extended(FactorGrados)) * PiExtended) * UnoEntre360);
  t.Dy = GuardaReal6(Seno(LeeReal6(t.Theta)) * LeeReal6(Longitud));
  t.S = LeeReal6(t.Y) + LeeReal6(t.Dy);
  // A second end exactly on a line is no crossing.
  t.Corta = t.S > LeeReal6(Separacion) || t.S < Extended(CeroSimple);
  return t;
}

// The needle's end points on a board of W x H pixels. The lines lie P = H - 120
// pixels apart, and the needle always spans P pixels whatever its length.
void ExtremosAguja(const Tirada& t, Real6 Separacion, int32_t W, int32_t H, Punto& Inicio,
                   Punto& Fin);

// The batch page's verdict for the throw whose draws leave the generator in the
// states k1 (position) and k2 (angle), by the full throw: what the fast verdicts
// (veredicto_escalar.h, veredicto.h) fall back on within their margins.
bool CortaSVExactaDe(uint32_t k1, uint32_t k2);

// The full throw's held reach dy for the angle state k2, in double (exact: a
// Real6 has 40 significant bits), against which the fast verdicts' reaches are
// measured.
double AlcanceRetenido(uint32_t k2);

// One throw of the single-throw page on a board of W x H pixels: the verdict and
// the needle's end points. Takes two draws.
bool CortaVer(int32_t W, int32_t H, Punto& Inicio, Punto& Fin);
