#pragma once
// The progress bar that a long run draws on a terminal: how far it is, throws
// per second and the time left, redrawn in place on one line.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// The bar's line for Hechas of Total throws after Segundos seconds, without the
// carriage return; Ancho is the number of cells of the bar itself.
std::string LineaProgreso(int64_t Hechas, int64_t Total, double Segundos, int Ancho = 30);

// The same line fitted to a terminal of Columnas columns, short of the last one
// so that the terminal never wraps it: a narrower bar, then none, then the
// percentage alone, then nothing.
std::string LineaProgresoEn(int Columnas, int64_t Hechas, int64_t Total, double Segundos);

class BarraProgreso {
 public:
  // Draws on Flujo only when it is a terminal.
  BarraProgreso(std::FILE* Flujo, int64_t Cuantas);
  void Muestra(int64_t Hechas);
  // Clears the line, so that what follows starts on a clean one.
  void Termina();
  // Where the bar is drawn; null when it is not.
  std::FILE* Terminal() const { return Salida; }

 private:
  std::FILE* Salida;  // null when not a terminal
  int64_t Total;
  std::chrono::steady_clock::time_point Inicio;
};
