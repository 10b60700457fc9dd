#pragma once
// "Quitar huecos/Indefinido" (command 1129, Ctrl+Q): cycles of gap-removal
// routines over a complete or nearly complete timetable, keeping the three
// minima, until the user stops it, nothing is left to lower or no new
// minimum comes for the set time.
#include "runs/runs.h"

namespace runs {

// The timetable to keep at the end (0 to 2 minima I to III, 3 the current
// one).
int AskTimetableType();

// The record of the gap remover that runs (Quitar huecos/Indefinido or con
// reponer), null when none does.
struct GapRunState;
GapRunState* RunningGapRemover();
void SetRunningGapRemover(GapRunState* state);

}  // namespace runs
