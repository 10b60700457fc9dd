/*
 * Answers questions about a teacher's marked cells and finds the free periods around a given one.
 * In the teacher's row a value above 0 is a class and a negative one a mark without a class, so
 * the mark under a class has to come from TeacherMark. Both free-period searches go through
 * FreeTeacherPeriod, which fixes the conditions once in a FreeRule and then puts each period to
 * IsFreeStep.
 */
#include "generator/teacher_marks.h"

#include "generator/marked_runs.h"
#include "generator/teacher_condition_codes.h"
#include "model/model.h"
#include "model/records/day_halves.h"
#include "model/working/occupancy.h"
#include "model/working/option_scope.h"

namespace generator {
namespace {

constexpr int kLinkedPeriodsBusy = 0x02;   // cell-query option: "Incomp. totales" count as occupied
constexpr int kTeacherSetsBusy = 0x04;     // cell-query option: the teacher's sets count as occupied
constexpr int kTotalSetFirst = 16;
constexpr int kTotalSetEnd = 40;

bool IsRemovableMark(int mark) { return mark == model::kMarkQuestion || mark == model::kMarkBang; }

// A class in one of the periods of words [first, end) of the period's row,
// the starting period aside.
bool ClassInLinked(const std::int16_t* dayRow, int period, int first, int end, int start) {
  const int periods = model::PeriodsPerDay();
  for (int i = first; i < end; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    // Entries outside the day are passed over, and so is the starting period, so that its own
    // class does not block the periods linked to it.
    if (q >= 0 && q < periods && q != start && dayRow[q] > 0) return true;
  }
  return false;
}

// Worked out once per search, as the options and the teacher's sets stay the same while it walks
// the day.
struct FreeRule {
  const std::int16_t* dayRow;
  int start;
  int allowedMarked;
  bool linked;   // the linked periods count as occupied
  int sets;      // the teacher's sets that count as occupied (bit j: set 4 + j)
};

FreeRule RuleFor(int teacher, const std::int16_t* dayRow, int start, int allowedMarked) {
  const int options = model::DayTables().periodSetFlags;
  // The sets count only if the option asks for them, the condition is not ignored and the top bit
  // of the scope byte is clear. Otherwise the mask is 0 and IsFreeStep skips all three sets.
  const bool setsCount = (options & kTeacherSetsBusy) && model::IsTeacherConditionIgnored(kIncompatibleHoursCode) == 0 &&
                         (model::Parameters()[model::kTeacherSetScopeOffset] & 0x80) == 0;
  return {dayRow, start, allowedMarked, (options & kLinkedPeriodsBusy) != 0,
          setsCount ? model::GetTeacherGapModeMasked(teacher) : 0};
}

bool IsFreeStep(const FreeRule& r, int i) {
  if (model::IsNoClassPeriod(i)) return false;
  const int v = r.dayRow[i];
  // A class always blocks; a mark blocks unless it stands on the one period the caller allows.
  if (v > 0 || (v < 0 && i != r.allowedMarked)) return false;
  for (int j = 0; j < 3; ++j) {
    const int set = model::kFirstTeacherSet + j;
    // Bit j selects a set whose words run from its own start up to the start of the next set.
    if ((r.sets & (1 << j)) &&
        ClassInLinked(r.dayRow, i, model::kPeriodClassStart[set], model::kPeriodClassStart[set + 1], r.start)) {
      return false;
    }
  }
  return !(r.linked && ClassInLinked(r.dayRow, i, kTotalSetFirst, kTotalSetEnd, r.start));
}

// steps + 1 free periods from the period in direction `step`; `none` when the day runs out.
int FreeTeacherPeriod(int teacher, const std::int16_t* dayRow, int period, int steps, int allowedMarked, int step) {
  const int periods = model::PeriodsPerDay();
  // The value for "nothing left" lies just outside the day on the side searched, so a range test
  // recognises it.
  const int none = step < 0 ? -1 : periods;
  if (period < 0 || period >= periods) return none;
  const FreeRule rule = RuleFor(teacher, dayRow, period, allowedMarked);
  const model::DerivedDayTables& dt = model::DayTables();
  int i = period;
  // Runs steps + 1 times. With periods 2, 4 and 5 free, a class at 3 and no joined periods, a
  // search forward from 1 with steps = 1 finds 2, then returns 4. A negative steps returns the
  // period itself.
  for (int found = 0; found <= steps; ++found) {
    // Each step starts at the neighbouring period that is not joined to the
    // current one, then moves on a period at a time.
    i = step < 0 ? dt.periodBefore[i] : dt.periodAfter[i];
    while (i >= 0 && i < periods && !IsFreeStep(rule, i)) i += step;
    if (i < 0 || i >= periods) return none;
  }
  return i;
}

}  // namespace

// Cells count through the week day by day: with 6 periods a day, cell 14 is day 2, period 2.
int TestTeacherCellMark(int teacher, int cell) {
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  if (!IsRemovableMark(TeacherMark(teacher, day, period))) return 0;
  if (model::IsCellRunAllowed(teacher, day, period) == 0) return 1;
  return model::IsCellRangeFree(teacher, day, model::DayHalfOfPeriod(period)) != 0 ? 1 : 0;
}

int NBordersOtherMark(int teacher, int cell) {
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  const HalfDay half = HalfDayOf(period);
  const int before = model::FindPreviousFreePeriod(period, day, 0);
  // The bound rejects both a missing period and one in the earlier half day. An "N" here does not
  // settle the answer; the period after is then tried.
  if (before >= half.first && TeacherMark(teacher, day, before) != model::kMarkNo) return 1;
  const int after = model::FindNextFreePeriod(period, day, 1, 0);
  return after >= 0 && after <= half.last && TeacherMark(teacher, day, after) != model::kMarkNo ? 1 : 0;
}

int IsMarkRunAlreadyBroken(int teacher, int day, int period) {
  const std::int16_t* dayRow = model::GetElementTimetableRow(model::kTeachers, teacher) + day * model::PeriodsPerDay();
  if (!IsRemovableMark(TeacherMark(teacher, day, period)) || dayRow[period] > 0) return 0;
  const MarkedRun run = MarkedRunAround(teacher, day, period);
  // Only a run that reaches exactly one edge goes on; one reaching both or neither gives 0.
  if ((run.before < 0) == (run.after < 0)) return 0;
  const HalfDay half = HalfDayOf(period);
  // Walks towards the edge the run reaches, the opposite way to CountTeacherHalfDayCells when just
  // one edge is reached.
  const int step = run.before < 0 ? -1 : +1;
  for (int q = period + step; q >= half.first && q <= half.last; q += step) {
    // A marked cell without a class reads negative, so the first value from 0 up shows the stretch
    // to the edge is already interrupted.
    if (dayRow[q] >= 0) return 1;
  }
  return 0;
}

int CountLostAdmirationMarks(int teacher) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  int lost = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      if (TeacherMark(teacher, d, p) == model::kMarkBang && row[d * periods + p] > 0) ++lost;
    }
  }
  return lost;
}

int PreviousFreeTeacherPeriod(int teacher, const std::int16_t* dayRow, int period, int steps, int allowedMarked) {
  return FreeTeacherPeriod(teacher, dayRow, period, steps, allowedMarked, -1);
}

int NextFreeTeacherPeriod(int teacher, const std::int16_t* dayRow, int period, int steps, int allowedMarked) {
  return FreeTeacherPeriod(teacher, dayRow, period, steps, allowedMarked, +1);
}

}  // namespace generator
