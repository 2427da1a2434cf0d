/*
 * Fills closed standard descriptors, and turns a failed write to stdout into an error number.
 */
#include "salida.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

bool GuardaDescriptores() {
  bool salida = true;
  for (int d : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(d, F_GETFD) != -1 || errno != EBADF) continue;
    if (d == STDOUT_FILENO) salida = false;
    const int nulo = open("/dev/null", O_RDWR);
    // open takes the lowest free number, usually d itself, which must then stay open.
    if (nulo >= 0 && nulo != d) {
      dup2(nulo, d);
      close(nulo);
    }
  }
  return salida;
}

int EscribeSalida(std::string_view Texto) {
  // Cleared so that no older error is reported; EIO stands in when none is set.
  errno = 0;
  if (std::fwrite(Texto.data(), 1, Texto.size(), stdout) != Texto.size() ||
      std::fflush(stdout) != 0 || std::ferror(stdout))
    return errno ? errno : EIO;
  return 0;
}
