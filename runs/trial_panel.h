#pragma once
// The stage and step of "Probar horario" on the run panel: the stage's title
// on line 17 and the step in hand on line 19 (a check's title, a unit, an
// element or a set of groups). Showing a step also makes it the point where
// the next trial resumes.
#include <string>

namespace runs {

// The stage of the units that cannot be placed and of their clusters.
constexpr int kImpossibleUnitsStage = -1;
constexpr int kClusterStage = 0;

// The texts of lines 17 and 19 for the stage and step.
std::string TrialStageTitle(int stage);
std::string TrialStepText(int stage, int step);

void ShowTrialStageOnPanel(int stage, int step);

}  // namespace runs
