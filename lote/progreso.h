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

class BarraProgreso {
 public:
  // Draws on Salida only when it is a terminal.
  BarraProgreso(std::FILE* Salida, int64_t Total);
  void Muestra(int64_t Hechas);
  // Clears the line, so that what follows starts on a clean one.
  void Termina();

 private:
  std::FILE* Salida_;  // null when not a terminal
  int64_t Total_;
  std::chrono::steady_clock::time_point Inicio_;
};
