#pragma once
// The batch page: its routines and its state, process-wide.

// One flag for every run in progress: set by "Parar", cleared when a run starts.
extern bool PararSV;

// How many runs are in progress now, the outermost one included. Each nested
// run lives on the thread's stack, under the dispatch of the click that started
// it, so the depth is bounded: a press of "Empezar" with TopeRunsSV runs in
// progress does nothing at all (it neither reads the count nor clears PararSV).
extern int RunsEnCursoSV;
// One level takes about 4 KiB of stack for a click from the window system (2 KiB
// for a queued one): 64 levels take about 256 KiB, a quarter of even a 1 MiB
// stack, leaving room for whatever the user opens at the bottom.
inline constexpr int TopeRunsSV = 64;

// One run: reads the count box, then makes that many passes, each the message
// pass first and then the throw. The boxes show the figures whenever anything
// can look at them: a handler, the screen, the end of the run.
void TirarSV();
// The throw of one pass with its figures written at once: counts the throw,
// throws with CortaSV, counts a crossing, and writes the boxes that changed.
// False at the tally's top, where no throw is made. The run writes its figures
// less often; the benchmarks' loop of every pass written uses this one.
bool TiraYMuestraSV();
// Clears the page's tallies and its three result boxes.
void ResetSV();

// The result boxes repaint at most once per this many milliseconds during a run.
inline constexpr int IntervaloPantallaSV = 16;
