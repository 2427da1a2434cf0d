#pragma once
// What a page tells the user when its throw tally has reached the largest count
// it can hold: why no more throws are made and how to go on. The window and the
// browser's core show these same texts, in the Western code page (Latin-1).
#include <cstdint>
#include <string>

// The batch page's notice: the run stopped at the top after making Hechas of
// the Pedidas throws asked.
std::string AvisoTopeSV(int32_t Hechas, int32_t Pedidas);
// The single-throw page's notice: the press made no throw.
std::string AvisoTopeVer();
