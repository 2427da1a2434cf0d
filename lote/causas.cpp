/*
 * Turns a system error number into a short Spanish phrase without a capital or a full stop, so
 * that a caller can return it as the cause or set it inside a longer message.
 */
#include "causas.h"

#include <cerrno>

std::string CausaDe(int NumeroError) {
  switch (NumeroError) {
    case ENOSPC:
      return "no queda sitio en el disco";
    case EDQUOT:
      return "se ha agotado la cuota de disco";
    case EFBIG:
      return "el fichero sería demasiado grande";
    case EACCES:
    case EPERM:
      return "no hay permiso";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOENT:
      return "la carpeta no existe";
    case ENOTDIR:
      return "una parte del camino no es una carpeta";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case ELOOP:
      return "hay demasiados enlaces simbólicos en el camino";
    case EISDIR:
      return "es una carpeta";
    case EPIPE:
      return "nadie lee ya la tubería";
    case EBADF:
      return "está cerrada";
    case EIO:
      return "falló el dispositivo";
    default:
      // A number not listed still gives a text: 22 becomes "error 22 del sistema".
      return "error " + std::to_string(NumeroError) + " del sistema";
  }
}
