#pragma once
// Our stand-in for the window system's help engine: one entry point with an
// owner window, a help file named bare, a command and the command's data,
// answering non-zero on success. Tests put a recording engine in its place.
#include <QWidget>
#include <cstdint>
#include <functional>

inline constexpr unsigned HELP_QUIT = 2;
inline constexpr unsigned HELP_CONTENTS = 3;
inline constexpr unsigned HELP_COMMAND = 0x102;  // data: address of a zero-terminated macro

using MotorAyuda =
    std::function<int(QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos)>;

int WinHelp(QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos);

// Puts an engine in place and gives back the one it replaces; an empty one
// brings back the help viewer.
MotorAyuda PonMotorAyuda(MotorAyuda Nuevo);

// The help viewer, the default engine.
int VisorAyuda(QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos);
