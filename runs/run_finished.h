#pragma once
// The end of a run that was not stopped: its panel says so on lines of its
// own with the units placed and without a cell and the time the run worked,
// then, when valid units outside the selection to place have no cell, how
// many and where they are placed or chosen; the lines stay with the rest of
// the panel until the main window is painted afresh.
#include <string>
#include <vector>

namespace runs {

// The panel lines where a finished run says so, at most kFinishedLines: the
// first beside the "Cancelar" button's place, two lines under "Grabar
// mínimos: " as the panel's items stand, clearing no more than its own line
// above the unit line; the others below the unit line, the teacher and the
// previous run's time, two lines apart, so that clearing a line never cuts
// the letters of the one above it.
constexpr int kFinishedLine = 27;
constexpr int kFinishedLines = 4;
int FinishedLine(int index);

// "Terminado - Unidades puestas: p - Sin poner: n - Tiempo: h h m min s s"
// (the valid units with a cell, those without one that the runs are to
// place, the run clock since the run started), then, when other valid units
// have no cell, "No seleccionadas sin poner: k" with the command that places
// the simple units without a group among them and the one that chooses the
// others. Each part on the line it starts as long as it fits there.
std::vector<std::string> RunFinishedLines();
// What stays unplaced outside the units the runs are to place: how many,
// how many of them "Poner unidades simples sin grupo..." places, and where
// the others are chosen; empty when there are none.
std::string UnplacedOutsideRunText();
// Draws the finished lines.
void ShowRunFinished();

}  // namespace runs
