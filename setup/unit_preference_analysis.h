#pragma once
// Whether an element's units and preferences explain a finding of the
// trial: the element data check run for that finding alone, so that the
// trial shows the unit-preference window instead of a bare message.
namespace setup {

// How the analysis counts: plainly, with the group's sessions, or with the
// teacher's daily minimum against the units to place.
constexpr int kAnalysePlain = 0;
constexpr int kAnalyseGroupSessions = 1;
constexpr int kAnalyseTeacherDayMinimum = 2;

// The code the element data check finds for the element (kind 1..3) when
// it may produce `code` only (0: any code), 0 when none. *counts and
// *values receive the check's two numbers.
int AnalyseElementUnitPreferences(int kind, int element, int* counts, int* values, int mode, int code);

}  // namespace setup
