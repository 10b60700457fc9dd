#include "generator/teacher_day_distance.h"

#include <algorithm>

#include "generator/evaluation.h"
#include "generator/timetable_shape.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kDayDistanceCode = 79;  // "DistDía"
constexpr int kDistanceByte = 173;    // teacher record: bits 0-5

// The distance the teacher asks for; 0 when none or switched off.
int Distance(int teacher) {
  if (model::IsTeacherConditionIgnored(kDayDistanceCode) != 0) return 0;
  return model::TeacherRecord(teacher)[kDistanceByte] & 0x3F;
}

bool WeekWraps() { return (model::Condition(model::kWordDistanceWrapsWeek) & 2) != 0; }

// The day before (step -1) or after (+1), across the week's end when it
// wraps; -1 when none.
int NeighbourDay(int day, int step) {
  const int days = model::DayCount();
  const int other = day + step;
  if (other >= 0 && other < days) return other;
  return WeekWraps() ? (other + days) % days : -1;
}

// The first (step +1) or last (step -1) class period of the teacher's day; -1 none.
int EdgeClass(const std::int16_t* dayRow, int step) {
  for (int i = 0; i < Periods(); ++i) {
    const int p = step > 0 ? i : Periods() - 1 - i;
    if (dayRow[p] > 0) return p;
  }
  return -1;
}

// The period n steps back (step -1) or on (+1) from the period, passing at
// most once into the neighbouring day (a second pass stops at the day's
// end); -1 when the walk stays in its own day.
int StepIntoNeighbourDay(int period, int n, int step) {
  const model::DerivedDayTables& t = model::DayTables();
  bool reached = false;
  for (int i = 0; i < n; ++i) {
    const int q = step < 0 ? t.periodBefore[period] : t.periodAfter[period];
    if (q >= 0 && q < Periods()) {
      period = q;
    } else if (reached) {
      break;
    } else {
      reached = true;
      period = step < 0 ? Periods() - 1 : 0;
    }
  }
  return reached ? period : -1;
}

// The cells of the day before whose classes would end too close to the
// teacher's first class of the day: from the period reached n steps back, set
// back to the chain's start.
void MarkDayBefore(Evaluation& e, int day, int first, int n) {
  const int before = NeighbourDay(day, -1);
  const int period = before < 0 ? -1 : StepIntoNeighbourDay(first, n, -1);
  if (period < 0) return;
  const model::DerivedDayTables& t = model::DayTables();
  const int after = t.periodBefore[period] < 0 ? 0 : t.periodAfter[t.periodBefore[period]];
  int start = ChainStartPeriod(e, e.chainLength - 1, before, after);
  if (start < 0) start = ShiftStart(ShiftOf(after));
  MarkPeriods(e, before, start, Periods() - 1, kCodeTeacher);
}

// The cells of the day after before the period n steps after the teacher's
// last class of the day.
void MarkDayAfter(Evaluation& e, int day, int last, int n) {
  const int after = NeighbourDay(day, +1);
  const int period = after < 0 ? -1 : StepIntoNeighbourDay(last, n, +1);
  if (period >= 0) MarkPeriods(e, after, 0, model::DayTables().periodAfter[period] - 1, kCodeTeacher);
}

// Walks n + 1 periods on from the period (the day tables pass over the
// periods tied to the one stepped from), into the next day after the day's
// end: the unit when `other` (a period of the next day) lies before where the
// walk ends.
int TooClose(int from, int other, int n, int unit) {
  int period = from;
  int passes = 0;  // the day ends passed
  for (int i = 0; i <= n; ++i) {
    period = model::DayTables().periodAfter[period];
    if (period >= Periods()) {
      period = 0;
      ++passes;
    }
    if (passes > 1 || (passes == 1 && other < period)) return unit;
  }
  return 0;
}

// The steps along the day tables' links from the period past the day's end.
int StepsToDayEnd(int period) {
  int steps = 0;
  for (int i = 0; i <= Periods() && period >= 0 && period < Periods(); ++i) {
    period = model::DayTables().periodAfter[period];
    ++steps;
  }
  return steps;
}

// The steps along the day tables' links from the day's first period to the period.
int StepsFromDayStart(int period) {
  int steps = 0;
  for (int p = 0; steps <= Periods() && p >= 0 && p < period; ++steps) p = model::DayTables().periodAfter[p];
  return steps;
}

}  // namespace

int EvalDistClassesTeacher(int teacher, int& smallest) {
  constexpr int kNoDistance = 48;
  smallest = kNoDistance;
  const int asked = model::TeacherRecord(teacher)[kDistanceByte] & 0x3F;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int days = model::DayCount();
  int shortfall = 0;
  for (int d = 0; d < days; ++d) {
    const int last = EdgeClass(row + d * Periods(), -1);
    if (last < 0) continue;
    if (d + 1 == days && !WeekWraps()) break;
    const int next = (d + 1) % days;
    const int first = EdgeClass(row + next * Periods(), +1);
    if (first < 0 || next == d) continue;
    const int distance = StepsToDayEnd(last) + StepsFromDayStart(first) - 1;
    smallest = std::min(smallest, distance);
    if (distance < asked) shortfall += asked - distance;
  }
  return shortfall;
}

int CountDayDistanceBreaks(int teacher) {
  const int needed = Distance(teacher);
  if (needed == 0) return 0;
  const int periods = Periods();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int breaks = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    const int previous = NeighbourDay(d, -1);
    if (previous < 0 || previous == d) continue;
    const int k = EdgeClass(row + d * periods, +1);
    const int g = EdgeClass(row + previous * periods, -1);
    if (k >= 0 && g >= 0 && TooClose(g, k, needed, 1) != 0) ++breaks;
  }
  return breaks;
}

void TeacherDayDistanceCodes(Evaluation& e, int teacher) {
  const int n = Distance(teacher);
  if (n == 0 || e.level >= model::Condition(model::kWordTeacherDayDistanceRespect)) return;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * Periods();
    const int first = EdgeClass(dayRow, +1);
    if (first < 0) continue;
    MarkDayBefore(e, d, first, n);
    MarkDayAfter(e, d, EdgeClass(dayRow, -1), n);
  }
}

int FindDayDistanceBlocker(int teacher, int cell) {
  const int n = Distance(teacher);
  if (n == 0) return 0;
  const int day = cell / Periods();
  const int period = cell % Periods();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int before = NeighbourDay(day, -1);
  if (before >= 0) {
    const std::int16_t* dayRow = row + before * Periods();
    const int last = EdgeClass(dayRow, -1);
    const int unit = last >= 0 ? TooClose(last, period, n, dayRow[last]) : 0;
    if (unit > 0) return unit;
  }
  const int after = NeighbourDay(day, +1);
  if (after < 0) return 0;
  const std::int16_t* dayRow = row + after * Periods();
  const int first = EdgeClass(dayRow, +1);
  return first >= 0 ? TooClose(period, first, n, dayRow[first]) : 0;
}

}  // namespace generator
