#pragma once
// Our stand-in for the shell's "execute" request: an owner window, a verb (none
// for the default action), a file or address, parameters, a working folder and
// a show command. The answer is the shell's; the links never look at it.
#include <QWidget>
#include <cstdint>
#include <functional>

inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWDEFAULT = 10;

using OrdenShell =
    std::function<intptr_t(QWidget* Dueno, const char* Verbo, const char* Fichero,
                           const char* Parametros, const char* Carpeta, int Mostrar)>;

intptr_t ShellExecute(QWidget* Dueno, const char* Verbo, const char* Fichero,
                      const char* Parametros, const char* Carpeta, int Mostrar);

// The request as the links make it: the file or address in the system's 8-bit
// text, with no parameters and no working folder.
intptr_t ShellExecute(QWidget* Dueno, const char* Verbo, const QString& Fichero, int Mostrar);

// Puts a shell in place and gives back the one it replaces; an empty one brings
// back the desktop's (QDesktopServices).
OrdenShell PonShell(OrdenShell Nuevo);
