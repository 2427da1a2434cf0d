#pragma once
// A text the user gave, quoted in a sentence: «texto». Past its first CitaMaxima
// characters it is cut with an ellipsis («1111…»), so that a pasted giant still
// makes a sentence that can be read, shown and announced, not megabytes of it.
#include <cstddef>
#include <string>

inline constexpr std::size_t CitaMaxima = 40;

// Texto is UTF-8 (or ASCII); the cut falls between two characters.
std::string Cita(const std::string& Texto);
