#pragma once
// The notices of a page whose throw tally has reached the largest count it can
// hold, as the window shows them (their texts are the experiment's, avisos.h).
#include <QString>
#include <cstdint>

// The batch page's notice: the run stopped at the top after making Hechas of
// the Pedidas throws asked.
QString TextoTopeSV(int32_t Hechas, int32_t Pedidas);
// The single-throw page's notice: the press made no throw.
QString TextoTopeVer();
// Shows it in a notice box, unless the program is ending.
void AvisaTope(const QString& Texto);
