/*
 * Asks the system, through the stream's descriptor, whether it is a terminal and how wide its
 * window is.
 */
#include "terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

bool EsTerminal(std::FILE* Flujo) {
#ifdef _WIN32
  return _isatty(_fileno(Flujo)) != 0;
#else
  return isatty(fileno(Flujo)) != 0;
#endif
}

int ColumnasDe(std::FILE* Flujo) {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  const HANDLE consola = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Flujo)));
  if (!GetConsoleScreenBufferInfo(consola, &info)) return 0;
  // Both edges are inclusive: Left 0 and Right 79 make 80 columns.
  return info.srWindow.Right - info.srWindow.Left + 1;
#else
  winsize tamano{};
  if (ioctl(fileno(Flujo), TIOCGWINSZ, &tamano) != 0) return 0;
  return tamano.ws_col;
#endif
}
