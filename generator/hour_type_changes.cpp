/*
 * Works out how many changes of hour type a teacher has left in one half of a day, starting from
 * the teacher's limit and taking 1 off for each pair of successive classes whose types share no
 * bit. RemainingHourTypeChangesIfPlaced supposes a unit put at a period and walks outwards from
 * it; CountRemainingHourTypeChanges reads the row as it stands, less one unit. A negative result
 * means that the limit is exceeded.
 */
#include "generator/hour_type_changes.h"

#include <array>

#include "generator/engine_tables.h"
#include "generator/period_sets.h"
#include "generator/teacher_condition_codes.h"
#include "model/model.h"
#include "model/working/option_scope.h"

namespace generator {
namespace {

// Shares a bit with every nonzero type, so a period without a type causes no change.
constexpr int kAnyType = 0xFF;

int HourType(int period) {
  const int type = model::Parameters()[model::kPeriodOptionOffset + period];
  return type == 0 ? kAnyType : type;
}

using PeriodFlags = std::array<bool, model::kMaxPeriods>;

void MarkSetPeriods(PeriodFlags& skipped, int period, int setClass, const std::int16_t* dayRow, int set, int teacher) {
  const int periods = model::PeriodsPerDay();
  for (int i = model::kPeriodClassStart[setClass]; i < model::kPeriodClassStart[setClass + 1]; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q < 0 || q >= periods) continue;
    // A negative set marks each listed period, whatever the row holds there.
    if (set < 0 || (dayRow[q] > 0 && model::IsUnitInOptionScopeOf(dayRow[q], set, teacher))) skipped[q] = true;
  }
}

}  // namespace

int RemainingHourTypeChangesIfPlaced(int teacher, int half, int period, const std::int16_t* dayRow, int unit) {
  int remaining = At(Base().teacherConditionTable[kMaxChangesSlot], teacher);
  const model::DerivedDayTables& dt = model::DayTables();
  if (half < 0 || half >= dt.dayHalfCount) return remaining;
  const int first = dt.dayHalfRanges[2 * half];
  const int last = dt.dayHalfRanges[2 * half + 1];
  // A half of 6 periods has at most 5 changes, so a limit of 6 or more cannot be reached and is
  // returned uncounted.
  if (period < first || period > last || remaining >= last - first + 1 || !model::IsUnitInOptionScope(unit)) {
    return remaining;
  }
  PeriodFlags skipped{};
  MarkSetPeriods(skipped, period, kNonSimultaneousClass, dayRow, -1, teacher);
  const int sets = model::GetTeacherGapModeMasked(teacher);
  for (int j = 0; j < 3; ++j) {
    const int set = model::kFirstTeacherSet + j;
    if ((sets >> j & 1) && model::IsUnitInOptionScopeOf(unit, set, teacher)) {
      MarkSetPeriods(skipped, period, set, dayRow, set, teacher);
    }
  }
  for (const int step : {-1, +1}) {
    // Both directions start from the new unit's period, whose present content in the row is not
    // read.
    int previous = HourType(period);
    for (int q = period + step; q >= first && q <= last; q += step) {
      if (skipped[q] || dayRow[q] <= 0 || !model::IsUnitInOptionScope(dayRow[q])) continue;
      const int type = HourType(q);
      if ((type & previous) == 0) --remaining;
      // Only neighbours are compared: types 1, 3, 2 give no change, whereas 1, 2 give one.
      previous = type;
    }
  }
  return remaining;
}

// With limit 1, types 1, 1, 2, 1 give two changes and the result -1; leaving out the class of type
// 2 gives 1.
int CountRemainingHourTypeChanges(int teacher, int half, const std::int16_t* dayRow, int leftOut) {
  int remaining = At(Base().teacherConditionTable[kMaxChangesSlot], teacher);
  const model::DerivedDayTables& dt = model::DayTables();
  if (half < 0 || half >= dt.dayHalfCount) return remaining;
  const int first = dt.dayHalfRanges[2 * half];
  const int last = dt.dayHalfRanges[2 * half + 1];
  if (remaining >= last - first + 1) return remaining;
  int previous = -1;
  for (int q = first; q <= last; ++q) {
    const int v = dayRow[q];
    if (v <= 0 || v == leftOut || !model::IsUnitInOptionScope(v)) continue;
    const int type = HourType(q);
    if (previous >= 0 && (type & previous) == 0) --remaining;
    previous = type;
  }
  return remaining;
}

}  // namespace generator
