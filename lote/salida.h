#pragma once
// Standard output, written whole or reported. POSIX.
#include <string_view>

// Puts /dev/null on whichever of the three standard descriptors is closed, so
// that no file the tool opens takes its number and receives what was meant for
// the stream; tells whether standard output was open. Called first thing.
bool GuardaDescriptores();

// Writes Texto to standard output and flushes it; gives 0, or the system's
// error number when any of it was lost.
int EscribeSalida(std::string_view Texto);
