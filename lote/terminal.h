#pragma once
// What the progress bar needs to know of the stream it draws on, on POSIX
// systems and on Windows alike.
#include <cstdio>

bool EsTerminal(std::FILE* Flujo);

// The terminal's width in columns now (it may change while the tool runs); 0
// when unknown.
int ColumnasDe(std::FILE* Flujo);
