#pragma once
// The end of a run that was not stopped: its panel, painted whole once more,
// says so on a line of its own with the units placed and without a cell and
// the time the run worked.
#include <string>

namespace runs {

// The panel line where a finished run says so.
constexpr int kFinishedLine = 26;

// "Terminado - Unidades puestas: p - Sin poner: n - Tiempo: h h m min s s",
// counting the valid units of the timetable and the run clock since the run
// started.
std::string RunFinishedText();
// Paints the panel of the run mode (still set) whole, over an erased main
// window, then the finished line.
void ShowRunFinished();

}  // namespace runs
