#pragma once
// The texts that carry numbers between the tallies and the pages' boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

// The decimal digits of n, with "-" in front when negative: "0", "-2147483648".
std::string TextoEntero(int32_t n);

// Scientific form of fixed width 23 with 15 significant digits, as in
// " 3.14059008546974E+0000": sign place, d.dddddddddddddd, E, exponent sign, four
// exponent digits. A value that is not finite gives "+Inf", "-Inf" or "Nan" at the
// right of the 23 places.
inline constexpr int LargoTextoReal = 23;
void EscribeTextoReal(Extended x, char (&Texto)[LargoTextoReal]);
std::string TextoReal(Extended x);

// Reads a count: leading blanks, then either "$" and hexadecimal digits (a 32-bit
// pattern read as signed) or an optional sign and decimal digits up to 2147483647
// in magnitude, running to the end of the text. Anything else raises the error
// "'<text>' is not a valid integer value".
int32_t LeeEntero(std::string_view Texto);
