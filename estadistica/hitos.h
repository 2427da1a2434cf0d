#pragma once
// The counts of throws at which a run notes its figures: 1, 2, 5, 10, 20, 50, ...
// up to the run's count, and the count itself. Three to a decade spread them
// evenly on the logarithmic axis of the curve.
#include <cstdint>
#include <vector>

std::vector<int32_t> HitosDe(int32_t Tiradas);

// Those of HitosDe and, between them, about PorDecada counts a decade evenly spread
// on the logarithmic axis, for the picture's lines.
std::vector<int32_t> HitosDensos(int32_t Tiradas, int PorDecada = 20);
