#pragma once
// The class's figures in words: fixed notation, so many significant digits, and a
// decimal comma, as the summary of repeated experiments writes them.
#include <string>

std::string TextoCifras(double v, int Cifras);
