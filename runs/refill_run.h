#pragma once
// "Quitar huecos con reponer" (command 1131): the teachers' gaps lowered by
// taking a class at the edge of a half-day out and placing it again with the
// Poner/Cambiar search under tightened maximum gaps, working in turn on the
// kept minima I, II and III.
#include "runs/runs.h"

namespace runs {

// RefillRun (runs.h): argument 0 from the menu asks the depth question and
// the options; 1 continues an alternation with Quitar huecos/Indefinido,
// writing the minima files as the run parameter set says.

// The panel of the refill that runs; the column after "Intentos: ".
int PaintRunningRefillPanel();

// Shakes the timetable: up to ten passes of the gap change search over the
// placed movable units of the placing order (after 15 seconds one unit per
// pass).
void ShakeTimetable();
// The shake, then a new minimum it found recorded without writing files.
struct GapRunState;
void RefillMoveAllUnits(GapRunState& g);

}  // namespace runs
