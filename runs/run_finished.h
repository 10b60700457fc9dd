#pragma once
// The end of a run that was not stopped: its panel says so on a line of its
// own with the units placed and without a cell and the time the run worked;
// the line stays with the rest of the panel until the main window is
// painted afresh.
#include <string>

namespace runs {

// The panel line where a finished run says so.
constexpr int kFinishedLine = 26;

// "Terminado - Unidades puestas: p - Sin poner: n - Tiempo: h h m min s s",
// counting the valid units of the timetable and the run clock since the run
// started.
std::string RunFinishedText();
// Draws the finished line.
void ShowRunFinished();

}  // namespace runs
