#pragma once
// Why a write failed, in the user's words: the system's error numbers that a
// file or a stream can meet, told in Spanish.
#include <string>

std::string CausaDe(int NumeroError);
