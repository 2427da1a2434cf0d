#pragma once
// Reference figures of the throw sequence from start-up, checked by the
// experiment's, the window's and lanzil-lote's suites alike: the crossings after
// n throws, and the three figures the batch page shows after n throws.
#include <cstdint>

struct CortesTras {
  int32_t Tiradas, Cortes;
};

inline constexpr CortesTras CortesDesdeElInicio[] = {
    {10, 7},     {20, 15},      {50, 33},        {100, 67},
    {1000, 651}, {10000, 6266}, {100000, 63727}, {1000000, 636823},
};

struct FigurasTras {
  int32_t Tiradas, Cortes;
  const char* Estimacion;  // the estimate box's text, 23 characters
};

// The first passes of a run (the first throw crosses nothing, so it shows no
// estimate) and the ends of runs of 10, 100, 1000 and 1000000 throws.
inline constexpr FigurasTras FigurasDesdeElInicio[] = {
    {2, 1, " 4.00000000000000E+0000"},      {3, 2, " 3.00000000000000E+0000"},
    {4, 3, " 2.66666666666788E+0000"},      {5, 3, " 3.33333333333212E+0000"},
    {10, 7, " 2.85714285714130E+0000"},     {100, 67, " 2.98507462686393E+0000"},
    {1000, 651, " 3.07219662058196E+0000"}, {1000000, 636823, " 3.14059008546974E+0000"},
};
