#pragma once
// The end of a run that was not stopped: its panel says so on a line of its
// own with the units placed and without a cell and the time the run worked;
// the line stays with the rest of the panel until the main window is
// painted afresh.
#include <string>

namespace runs {

// The panel line where a finished run says so.
constexpr int kFinishedLine = 26;

// "Terminado - Unidades puestas: p - Sin poner: n - Tiempo: h h m min s s":
// the valid units with a cell, those without one that the runs are to place
// (what the panel counts), with " - No seleccionadas sin poner: k" before the
// time when other valid units have no cell, and the run clock since the run
// started.
std::string RunFinishedText();
// What stays unplaced outside the units the runs are to place: how many,
// how many of them "Poner unidades simples sin grupo..." places, and where
// the others are chosen; empty when there are none.
std::string UnplacedOutsideRunText();
// Draws the finished line.
void ShowRunFinished();

}  // namespace runs
