#pragma once
// The run panel of Quitar huecos con reponer: the items of the refill, the
// three minima with the one worked from highlighted, and the counters of the
// Poner/Cambiar search that refills.
#include "runs/gap_run_state.h"

namespace runs {

constexpr int kRefillFirstMinimumLine = 13;

// "Mín.I", "Mín.II", "Mín.III" at lines 13, 15 and 17, the minimum worked
// from (0 to 2) highlighted.
void DrawMinimumLabels(int minimum);
// The whole panel; the column after "Intentos: ".
int PaintRefillPanel(const GapRunState& g, int minimum);

}  // namespace runs
