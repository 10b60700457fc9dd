/*
 * Measures one teacher's, group's or room's classes in the working timetable against its settings
 * and returns a flag, a difference or a sum, without changing the timetable. The separation test
 * decodes the element's setting, then walks cell by cell from the class in question, asking before
 * each cell whether the walk must end there. The three gap balances share one total, classes plus
 * gaps of the week, and differ in how the midday counts and which maximum is subtracted. The
 * per-day helpers read one byte for each day of the week from the caller's array.
 */
#include "generator/day_condition_tests.h"

#include <algorithm>
#include <array>

#include "generator/engine_tables.h"
#include "generator/teacher_day_gaps.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "model/working/option_scope.h"
#include "services/program_preferences.h"

namespace generator {
namespace {

constexpr int kDistanceMask = 0x7F;
constexpr int kRecessMinutes = 10;
constexpr int kDailyGapMaximumByte = 206;

// How far the walk of CountDayRunExcess may go: level 0 stops at a recess,
// below 2 at the midday, below 3 at the night, below 4 at the week's end.
struct Separation {
  int distance = 0;
  int level = 0;
};

Separation SeparationOf(int kind, int element) {
  // Stays 0 for other kinds, for room 0, for rooms with a maximum of classes and for multiple
  // groups. The distance is then 0 and CountDayRunExcess reports nothing.
  int setting = 0;
  if (kind == model::kRooms && element > 0 && element < model::ElementCountOfKind(model::kRooms) &&
      model::GetRoomMaxClasses(element) == 0) {
    setting = At(Base().roomWord148, element);
  } else if (kind == model::kGroups && element >= 0 && element < model::ElementCountOfKind(model::kGroups) &&
             model::IsMultipleGroup(element) == 0) {
    setting = model::GroupField68(model::GroupRecord(element));
  }
  // The low seven bits are the distance and the high byte of the 16-bit setting is the level; bit
  // 7 belongs to neither. A setting of 0x0203 gives distance 3 and level 2. The 0xFFFF mask keeps
  // a negative value from giving a negative level.
  return {setting & kDistanceMask, (setting & 0xFFFF) >> 8};
}

// Whether the walk ends before entering cell c (period p), going forwards
// (step 1) or backwards (step -1) from the start period.
bool WalkEndsAt(int p, int step, int startPeriod, int level) {
  const model::DerivedDayTables& dt = model::DayTables();
  const bool twoHalves = dt.dayHalfCount == 2;
  if (step > 0) {
    // Going forwards, arriving at period 0 means a night was crossed; going backwards, the last
    // period means the same. The midday is likewise noticed on entering the first period of the
    // second half, or the last one of the first half.
    if (p == 0 && level < 3) return true;
    if (twoHalves && p == dt.dayHalfRanges[2] && level < 2) return true;
    // The time is measured from the start period, not from the cell visited before. If that period
    // ends at minute 600, one starting at 610 is entered and one starting at 611 ends the walk.
    if (level == 0 && model::PeriodStartMinute(p) > model::PeriodEndMinute(startPeriod) + kRecessMinutes) return true;
  } else {
    if (p == model::PeriodsPerDay() - 1 && level < 3) return true;
    if (twoHalves && p == dt.dayHalfRanges[1] && level < 2) return true;
    if (level == 0 && model::PeriodEndMinute(p) + kRecessMinutes < model::PeriodStartMinute(startPeriod)) return true;
  }
  return level == 0 && model::IsNoClassPeriod(p);
}

// 1 when another unit stands within the distance of the start cell in the
// walk's direction; marked and no-class cells are passed without counting.
int WalkMeetsOtherUnit(const std::int16_t* row, int start, int step, const Separation& s) {
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  // The start cell must hold a unit; CountDayRunExcess checks this before calling.
  const int unit = row[start];
  int counted = 0;
  int c = start;
  for (int visited = 0; visited < cells; ++visited) {
    c += step;
    if (c < 0 || c >= cells) {
      // Only level 4 and above goes on from the other end of the week. The visit bound and the
      // test for the start cell then stop it after one round.
      if (s.level < 4) return 0;
      c = step > 0 ? 0 : cells - 1;
    }
    if (c == start) return 0;
    const int p = c % periods;
    if (WalkEndsAt(p, step, start % periods, s.level)) return 0;
    const int v = row[c];
    if (v < 0 || model::IsNoClassCell(c / periods, p)) continue;
    // Tested before counting, so the cell exactly at the distance is still examined. With distance
    // 2, a free next cell makes counted 1 and a foreign unit in the second cell returns 1; if that
    // is free too, counted reaches 2 and the answer is 0. Cells of the unit's own chain count like
    // free ones.
    if (v > 0 && v != unit && model::AreUnitsInSameChain(v, unit) == 0) return 1;
    if (++counted >= s.distance) return 0;
  }
  return 0;
}

bool SkipsBreakPeriods() { return services::pref::AnyBit(services::pref::kResizeOptions, services::pref::kClassesPlusGapsSkipBreaks); }

// The teacher's classes of the week plus its gaps counted with the gap rule
// (the midday argument of CountTeacherDayGaps).
int ClassesPlusGaps(int teacher, int gapRule) {
  // CountTeacherDayGaps needs a place for its per-day values; only its total is used here.
  std::array<std::uint8_t, model::kMaxDays> days{};
  return CountTeacherClassCells(teacher) + CountTeacherDayGaps(teacher, days.data(), gapRule, nullptr, nullptr);
}

bool SchoolHasTwoShifts() { return model::DayTables().dayHalfCount == 2; }

}  // namespace

int CountTeacherClassCells(int teacher) {
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const bool skipBreaks = SkipsBreakPeriods();
  int classes = 0;
  for (int cell = 0; cell < model::Working().cellsPerWeek; ++cell) {
    if (row[cell] > 0 && !(skipBreaks && model::IsNoClassPeriod(cell % periods))) ++classes;
  }
  return classes;
}

int CountDayRunExcess(int kind, int element, int day, int period, bool forwardOnly) {
  const Separation s = SeparationOf(kind, element);
  const int periods = model::PeriodsPerDay();
  // The position is checked before the row is read, so a day or period outside the week gives 0
  // and no read outside the row.
  if (s.distance == 0 || period < 0 || period >= periods || day < 0 || day >= model::DayCount()) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(kind, element);
  const int cell = day * periods + period;
  if (row[cell] <= 0) return 0;
  if (WalkMeetsOtherUnit(row, cell, +1, s)) return 1;
  return !forwardOnly && WalkMeetsOtherUnit(row, cell, -1, s) ? 1 : 0;
}


int CountOptionBitsPerDay(int kind, int element, int day, int period) {
  int sets = 0;
  int firstSet = 0;
  if (kind == model::kTeachers) {
    // Teacher sets start at kFirstTeacherSet in the shared numbering and group sets at 0, so bit k
    // of the mask stands for set firstSet + k.
    sets = model::GetTeacherGapModeBits(element);
    firstSet = model::kFirstTeacherSet;
  } else if (kind == model::kGroups) {
    sets = model::GetGroupGapModeBits(element);
  } else {
    return 0;
  }
  const int periods = model::PeriodsPerDay();
  if (period < 0 || period >= periods || day < 0 || day >= model::DayCount()) return 0;
  const std::int16_t* dayRow = model::GetElementTimetableRow(kind, element) + day * periods;
  const int unit = dayRow[period];
  if (unit <= 0) return 0;
  for (int k = 0; k < 3; ++k) {
    if (!(sets & (1 << k))) continue;
    const int set = firstSet + k;
    for (int i = model::kPeriodClassStart[set]; i < model::kPeriodClassStart[set + 1]; ++i) {
      const int q = model::NonSimultaneousEntry(period, i);
      // Only later periods are looked at, so a clashing pair is reported from its earlier period
      // and not a second time from the later one.
      if (q <= period || q >= periods) continue;
      const int other = dayRow[q];
      if (other <= 0 || model::AreUnitsInSameChain(other, unit)) continue;
      // For a group, any unit of another chain in such a period is enough. For a teacher, both
      // units must lie within the set's scope. The first hit returns, so the result never passes
      // 1.
      if (kind == model::kGroups || (model::IsUnitInOptionScopeOf(unit, set, element) &&
                                     model::IsUnitInOptionScopeOf(other, set, element))) {
        return 1;
      }
    }
  }
  return 0;
}

int ComputeGapBalance(int teacher) {
  const int most = model::TeacherClassGapLimit(model::TeacherRecord(teacher));
  if (most < 2) return 0;
  // Positive when the maximum is passed, negative when there is room left: 18 classes and 4 gaps
  // against a maximum of 20 give 2. A result of 0 can mean exactly at the maximum or no limit in
  // force.
  return ClassesPlusGaps(teacher, model::HasTeacherTwoShiftsFlag(teacher)) - most;
}

int ComputeGapBalanceOtherShift(int teacher) {
  const int most = model::TeacherClassGapLimit(model::TeacherRecord(teacher));
  if (most < 2) return 0;
  const int rule = SchoolHasTwoShifts() ? model::TeacherRecord(teacher)[145] & 1 : 0;
  return ClassesPlusGaps(teacher, rule) - most;
}

int ComputeGapBalanceByOptions(int teacher, int optionByte, int number) {
  const int stored = model::TeacherClassGapLimit(model::TeacherRecord(teacher));
  if (stored < 2) return 0;
  // Gap mode 3 is treated as 2, and a school without two shifts is always given 2. Modes 1 and 2
  // become gap rules 1 and 0, while mode 0 takes the teacher's own flag.
  const int mode = SchoolHasTwoShifts() ? std::min(optionByte & 3, 2) : 2;
  const int rule = mode == 0 ? model::HasTeacherTwoShiftsFlag(teacher) : 2 - mode;
  const int most = (optionByte & 0x80) ? number : stored;
  return ClassesPlusGaps(teacher, rule) - most;
}

int MaxOfDays(const std::uint8_t* perDay) {
  int most = 0;
  for (int d = 0; d < model::DayCount(); ++d) most = std::max<int>(most, perDay[d]);
  return most;
}

int SumExcessOverDays(int limit, const std::uint8_t* perDay) {
  int sum = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    // Days below the limit do not offset others: with limit 1, days of 0, 3 and 2 give 2 + 1 = 3.
    if (perDay[d] > limit) sum += perDay[d] - limit;
  }
  return sum;
}

int ExceedsDailyMaximum(int teacher, int total, const std::uint8_t* perDay) {
  int result = At(Base().teacherWeekGapLimit[1], teacher) < total ? 1 : 0;
  const int most = model::TeacherRecord(teacher)[kDailyGapMaximumByte];
  for (int d = 0; d < model::DayCount(); ++d) {
    // One day over the maximum settles bit 1, so the remaining days need no look; the weekly bit
    // found above is kept.
    if (perDay[d] > most) return result | 2;
  }
  return result;
}

}  // namespace generator
