#pragma once
// The tool's command line: a count of throws and a few options.
#include <cstdint>
#include <string>
#include <vector>

#include "medidas_aguja.h"

struct OpcionesLote {
  int32_t Tiradas = 0;
  int Hilos = 0;      // 0: every core
  std::string Curva;  // the picture's file name, empty for none
  bool Csv = false;
  int32_t Bloques = 0;   // experiments of Tiradas throws each; 0 for one run
  MedidasAguja Medidas;  // the needle's length and the lines' spacing
  int64_t Desde = 0;     // throws left out before the first, from start-up
};

// The last throw a run may reach, counted from start-up: --desde K with N throws
// (or B experiments of N) makes the throws K + 1 to K + B N, all within it.
inline constexpr int64_t TopeTirada = int64_t{1} << 53;

enum class AccionLote { Ejecutar, Ayuda, Version, Error };

struct LecturaOpciones {
  AccionLote Accion = AccionLote::Error;
  OpcionesLote Opciones;
  std::string Mensaje;  // for Error: what is wrong, in a sentence
};

inline constexpr int MaximoHilos = 1024;

// The exit codes besides 0, as the help tells them. After SIGINT, SIGTERM or
// SIGHUP the tool exits with 128 plus the signal's number.
inline constexpr int SalidaEstandarPerdida = 1;  // standard output could not be written
inline constexpr int SalidaArgumentos = 2;       // bad arguments, or the picture cannot be written

// Reads the arguments that follow the program's name.
LecturaOpciones LeeOpciones(const std::vector<std::string>& Argumentos);

std::string TextoAyuda();
std::string TextoVersion();
