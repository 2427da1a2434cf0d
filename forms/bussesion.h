#pragma once
// The desktop's session bus, only where there is one. Qt's accessibility
// bridge (and a theme's menu or tray probes) ask libdbus for the session bus;
// where the environment names none, libdbus autolaunches one through
// dbus-launch, which writes ~/.dbus/session-bus/ and leaves a dbus-daemon and
// dbus-launch running after the program has ended. With no bus to talk to,
// no screen reader is listening anyway.
#include <functional>

// Before the application object is made: where the environment names no
// session bus and the user's runtime folder holds none, names one that is not
// there, so that libdbus fails at once instead of launching one.
void SinBusAutolanzado();

// Runs Accion with the environment as the program found it, for a program that
// it starts (the desktop's opener of a link), which then finds the desktop as
// the user left it.
void ConEntornoOriginal(const std::function<void()>& Accion);
