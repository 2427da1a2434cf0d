#pragma once
// A class of G groups, each with M throws of its own: group g throws the stretch
// (g - 1)·M + 1 to g·M of the one sequence, so every group's run differs, each can
// be made again, and the groups together are exactly the first G·M throws.
#include <cstdint>
#include <optional>
#include <string>

#include "medidas_aguja.h"

inline constexpr int32_t MaximoGrupos = 100;

struct Clase {
  int32_t Grupos = 0;
  int32_t Tiradas = 0;  // of each group
  // The laboratory's needle and floor, where the teacher gave them: each group then
  // throws that needle, and its link opens the Laboratorio.
  std::optional<MedidasAguja> Aguja;
};

// The two measures of the laboratory, each a text or absent, read as the Laboratorio
// reads its boxes ("Longitud de la aguja", "Separación entre líneas"): both absent,
// no needle of the laboratory; one alone, refused.
struct LecturaAguja {
  std::optional<MedidasAguja> Valor;
  std::string Mensaje;  // refused: the sentence that names the measure
};
LecturaAguja LeeAguja(const std::optional<std::string>& TextoLongitud,
                      const std::optional<std::string>& TextoSeparacion);

struct LecturaClase {
  std::optional<Clase> Valor;
  std::string Mensaje;  // without a value: what is wrong, in a sentence
};

// The page's boxes, "Número de grupos" (1 to 100) and "Tiradas por grupo" (1 to
// 2147483647), with lanzil-lote's sentences; G·M may not pass the tallies' top
// either, since the pooled row is one tally. Then the laboratory's two, which may
// both be left blank.
LecturaClase LeeClase(const std::string& TextoGrupos, const std::string& TextoTiradas,
                      const std::string& TextoLongitud = {},
                      const std::string& TextoSeparacion = {});

// The throws made before group Grupo's (1 to Grupos): (Grupo - 1)·Tiradas.
inline int64_t DesdeDelGrupo(const Clase& C, int32_t Grupo) {
  return int64_t{Grupo - 1} * C.Tiradas;
}

// A group's link: its three parameters as the address carries them.
struct EnlaceGrupo {
  Clase De;
  int32_t Grupo = 0;
  int64_t Desde = 0;
  std::string Titulo;  // "Grupo 3 de 6"
};

struct LecturaEnlace {
  std::optional<EnlaceGrupo> Valor;
  std::string Mensaje;  // the notice the page shows instead, in a sentence
};

// The parameters grupo, grupos and tiradas of a group's link, each as its text, and
// longitud and separacion, the laboratory's, where the address has them.
LecturaEnlace LeeEnlaceGrupo(const std::string& TextoGrupo, const std::string& TextoGrupos,
                             const std::string& TextoTiradas,
                             const std::optional<std::string>& TextoLongitud = {},
                             const std::optional<std::string>& TextoSeparacion = {});

// "Grupo 3 de 6".
std::string TituloGrupo(int32_t Grupo, int32_t Grupos);
