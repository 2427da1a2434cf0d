#include "shell.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "bussesion.h"
#include "reemplazable.h"

namespace {

// The desktop opens the address with whatever program it has for it; a verb,
// parameters, a folder and a show command have no meaning there.
intptr_t ShellEscritorio(QWidget*, const char*, const char* Fichero, const char*, const char*,
                         int) {
  if (!Fichero) return 0;
  // Above 32 is success, as callers of this request expect.
  bool Abierto = false;
  ConEntornoOriginal(
      [&] { Abierto = QDesktopServices::openUrl(QUrl(QString::fromLocal8Bit(Fichero))); });
  return Abierto ? 42 : 0;
}

TReemplazable<intptr_t(QWidget*, const char*, const char*, const char*, const char*, int)>
    ShellActual{ShellEscritorio};

}  // namespace

intptr_t ShellExecute(QWidget* Dueno, const char* Verbo, const char* Fichero,
                      const char* Parametros, const char* Carpeta, int Mostrar) {
  return ShellActual(Dueno, Verbo, Fichero, Parametros, Carpeta, Mostrar);
}

intptr_t ShellExecute(QWidget* Dueno, const char* Verbo, const QString& Fichero, int Mostrar) {
  const QByteArray Fichero8 = Fichero.toLocal8Bit();
  return ShellExecute(Dueno, Verbo, Fichero8.constData(), nullptr, nullptr, Mostrar);
}

OrdenShell PonShell(OrdenShell Nuevo) {
  return ShellActual.Pon(std::move(Nuevo));
}
