#pragma once
// The batch page: its routines and its stop flag, process-wide.

// One flag for every run in progress: set by "Parar", cleared when a run starts.
extern bool PararSV;

void TirarSV();
void ResetSV();
