#pragma once
// What both pictures share: their colours, their legend and the names of what they count.
#include <cstdint>
#include <string>
#include <vector>

#include "lienzo.h"

constexpr Color ColorPi{200, 0, 0};
constexpr Color ColorBarras{120, 160, 220};
constexpr Color ColorNormal{0, 120, 0};
constexpr Color ColorEstimacion{0, 0, 255};
constexpr Color ColorBanda{0, 0, 255, 60};
constexpr Color ColorSemiancho{230, 120, 0};
constexpr Color ColorTeoria{0, 140, 0};
constexpr Color ColorRejilla{220, 220, 220};
constexpr Color Negro{0, 0, 0};
constexpr Color Blanco{255, 255, 255};

enum class Marca { Relleno, Linea, Rayas, Ninguna };
struct Renglon {
  std::string Texto;
  Color Tono;
  Marca Forma;
};

// A legend's rows are this tall, and the box adds this to them.
inline constexpr double AltoRenglon = 14 * 1.164 + 6;
inline constexpr double MargenLeyenda = 12;
double AltoLeyenda(size_t Renglones);

// The legend's box, its top left corner at (X, Y), AnchoLeyenda wide: as wide as
// its longest text is where Lienzo draws it.
void DibujaLeyenda(Lienzo& Lienzo, double X, double Y, const std::vector<Renglon>& Renglones);
double AnchoLeyenda(const Lienzo& Lienzo, const std::vector<Renglon>& Renglones);

// "1 tirada de la aguja", "1000 tiradas de la aguja"; "1 experimento", "5 experimentos".
std::string TextoTiradasAguja(int32_t Tiradas);
std::string TextoCuantosExperimentos(int64_t Cuantos);
