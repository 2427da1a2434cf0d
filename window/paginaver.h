#pragma once
// The single-throw page: its routines and its state, process-wide.
#include "tirada.h"

// The needle now drawn on the board, and whether one was ever drawn.
extern Punto IniAnterior, FinAnterior;
extern bool AgujaDibujada;
// The end points of the throw under way, from CortaVer to DibujaAguja.
extern Punto Inicio, Fin;

void DibujaTablero();
void BorraAguja();
void DibujaAguja();
void ResetVer();
