#pragma once
// How many preferences of each kind a teacher's timetable breaks beyond what
// the teacher allows, and whether the limits on removing preferences are
// passed.
#include <array>

namespace generator {

// The preference kinds in the order of the letters "?dmte12f34", and the
// days-with-classes excess as figure 10.
constexpr int kPreferenceFigures = 11;
constexpr int kMarksKind = 0;
using PreferenceFigures = std::array<int, kPreferenceFigures>;

// The marked cells between the period and the nearest unmarked cell of its
// shift, on the nearer side; 0 when the shift has no unmarked cell.
int CountTeacherHalfDayCells(int teacher, int day, int period);
// TeacherPreferenceRemovalCounts: fills the figures (less the teacher's own
// allowances, so they may be negative) and returns 1 when the limits are
// passed. kind 0..9 also tests that kind's own maximum; kind 0 counts one
// more mark (a mark being broken now); other values test no single kind.
int TeacherPreferenceRemovalCounts(int teacher, PreferenceFigures& figures, int kind);

}  // namespace generator
