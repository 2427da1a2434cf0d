#pragma once
// The batch page: its routines and its state, process-wide.

// One flag for every run in progress: set by "Parar", cleared when a run starts.
extern bool PararSV;

// How many runs are in progress now, the outermost one included. Each nested
// run lives on the thread's stack, under the dispatch of the click that started
// it, so the depth is bounded: a press of "Empezar" with TopeRunsSV runs in
// progress does nothing at all (it neither reads the count nor clears PararSV).
extern int RunsEnCursoSV;
// About 2.6 KiB of stack per level with this build: 64 levels stay far inside
// even a 1 MiB stack, with room for the dialogs a user can open at the bottom.
inline constexpr int TopeRunsSV = 64;

// One run: reads the count box, then makes that many passes, each the message
// pass first and then the throw and its figures.
void TirarSV();
// Clears the page's tallies and its three result boxes.
void ResetSV();

// The result boxes repaint at most once per this many milliseconds during a run.
inline constexpr int IntervaloPantallaSV = 16;
