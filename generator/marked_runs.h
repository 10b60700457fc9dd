#pragma once
// The run of marked cells ("?", "!", "N") of a teacher around one cell of a
// half day, as the preference and mark tests walk it.
namespace generator {

// The periods of the half day of a period: first and last.
struct HalfDay {
  int first;
  int last;
};
HalfDay HalfDayOf(int period);

// The marked periods right before and right after the period up to the
// first blank mark; -1 on a side where the marks reach the half day's edge.
struct MarkedRun {
  int before;
  int after;
};
MarkedRun MarkedRunAround(int teacher, int day, int period);

// The teacher's availability mark of a cell (model::kMarkBlank .. kMarkNo).
int TeacherMark(int teacher, int day, int period);

}  // namespace generator
