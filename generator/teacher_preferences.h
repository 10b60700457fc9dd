#pragma once
// The teacher preferences a run may remove: the allowance of each
// PreferenceKind, what a teacher has lost of each kind, the marked cells a
// class cuts off in a half day, and whether the limits on removing
// preferences are passed.
#include <array>
#include <cstdint>

namespace generator {

// PreferenceKind 0..9: marked cells with a class; full days beyond the
// maximum; free mornings, free afternoons missing; morning double extremes,
// mornings with the first, the last period free missing; the same three of
// the afternoon.
constexpr int kPreferenceKinds = 10;
constexpr int kRemovedPreferenceBytes = 11;  // RemovedPreferenceCounts: kinds 0..9, then their sum

// The preference kinds in the order of the letters "?dmte12f34", and the
// days-with-classes excess as figure 10.
constexpr int kPreferenceFigures = 11;
constexpr int kMarksKind = 0;
constexpr int kDaysFigure = 10;
using PreferenceFigures = std::array<int, kPreferenceFigures>;

// The allowance of a PreferenceKind in the ParameterBlock; 0 for any other kind.
int GetOptionLevel(int kind);
// Fills the teacher's RemovedPreferenceCounts and returns byte 10 (the sum,
// at most 254). With withCutCells, each class on a marked cell also counts
// the marked cells it cuts off.
int CountRemovedPreferences(int teacher, std::uint8_t* record, bool withCutCells);
// The teacher's RemovedPreferenceCounts of the current evaluation (11 bytes
// of the working timetable), counted on first use: the sum byte reads 0xFF
// until then.
std::uint8_t* EvaluationPreferenceCounts(int teacher);
// The free marked cells a class at (day, period) cuts off on the nearer side
// of its marked run; 0 when the run covers the whole half day.
int CountTeacherHalfDayCells(int teacher, int day, int period);
// TeacherPreferenceRemovalCounts: fills the figures (less the teacher's own
// allowances, so they may be negative) and returns 1 when the limits are
// passed. kind 0..9 also tests that kind's own maximum; kind 0 counts one
// more mark (a mark being broken now); other values test no single kind.
int TeacherPreferenceRemovalCounts(int teacher, PreferenceFigures& figures, int kind);

}  // namespace generator
