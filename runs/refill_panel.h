#pragma once
// The run panel of Quitar huecos con reponer and of the reduction of unmet
// preferences: the items of the refill, the three minima with the one worked
// from highlighted (Quitar huecos con reponer only), and the counters of the
// Poner/Cambiar search that refills.
#include "runs/gap_run_state.h"

namespace runs {

constexpr int kRefillFirstMinimumLine = 13;

// "Mín.I", "Mín.II", "Mín.III" at lines 13, 15 and 17, the minimum worked
// from (0 to 2) highlighted.
void DrawMinimumLabels(int minimum);
// The whole panel of a run in mode 6 (the refill, with its minima g and
// the minimum worked from) or 7 (the preference reduction, g null); the
// column after "Intentos: ".
int PaintRefillPanel(const GapRunState* g, int minimum);
// The teacher worked on: the engine's repaired teacher, shown as item
// "Profesor".
void ShowWorkedTeacher(int teacher);

}  // namespace runs
