#include "causas.h"

#include <cerrno>

QString CausaDe(int NumeroError) {
  switch (NumeroError) {
    case ENOSPC:
      return QStringLiteral("no queda sitio en el disco");
    case EDQUOT:
      return QStringLiteral("se ha agotado la cuota de disco");
    case EFBIG:
      return QStringLiteral("el fichero sería demasiado grande");
    case EACCES:
    case EPERM:
      return QStringLiteral("no hay permiso");
    case EROFS:
      return QStringLiteral("el disco es de solo lectura");
    case ENOENT:
      return QStringLiteral("la carpeta no existe");
    case ENOTDIR:
      return QStringLiteral("una parte del camino no es una carpeta");
    case ENAMETOOLONG:
      return QStringLiteral("el nombre es demasiado largo");
    case ELOOP:
      return QStringLiteral("hay demasiados enlaces simbólicos en el camino");
    case EISDIR:
      return QStringLiteral("es una carpeta");
    case EPIPE:
      return QStringLiteral("nadie lee ya la tubería");
    case EBADF:
      return QStringLiteral("está cerrada");
    case EIO:
      return QStringLiteral("falló el dispositivo");
    default:
      return QStringLiteral("error %1 del sistema").arg(NumeroError);
  }
}
