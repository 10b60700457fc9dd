#include "generator/marked_runs.h"

#include "model/model.h"

namespace generator {
namespace {

// Marked periods from the period's neighbour in direction `step` up to the
// first blank mark; -1 when the half day ends first.
int MarkedSide(int teacher, int day, int period, int step, const HalfDay& half) {
  int count = 0;
  for (int q = period + step; q >= half.first && q <= half.last; q += step) {
    if (TeacherMark(teacher, day, q) == model::kMarkBlank) return count;
    ++count;
  }
  return -1;
}

}  // namespace

HalfDay HalfDayOf(int period) {
  const model::DerivedDayTables& dt = model::DayTables();
  const int h = dt.dayHalfCount == 2 && period >= dt.dayHalfRanges[2] ? 1 : 0;
  return {dt.dayHalfRanges[2 * h], dt.dayHalfRanges[2 * h + 1]};
}

MarkedRun MarkedRunAround(int teacher, int day, int period) {
  const HalfDay half = HalfDayOf(period);
  return {MarkedSide(teacher, day, period, -1, half), MarkedSide(teacher, day, period, +1, half)};
}

int TeacherMark(int teacher, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), day, period);
}

}  // namespace generator
