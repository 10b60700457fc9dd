/*
 * Derives the day-shaped figures of one teacher from the working tables and the teacher's
 * timetable row. The minimum figures skip as many empty days as the teacher may have off and fall
 * to 0 with one more; runs and type changes are walked shift by shift. Each limited figure is
 * packed with a mark when it breaks the teacher's condition, while the search cell counts carry
 * none.
 */
#include "reports/teacher_value_days.h"

#include <algorithm>
#include <bitset>

#include "model/records/condition_words.h"
#include "model/model.h"
#include "model/working/teacher_shift_walk.h"
#include "reports/report_grid.h"
#include "ui/search_cell_counts.h"

namespace reports {
namespace {

constexpr int kEmptyDayMinimum = 64;  // above any count of a day
constexpr int kMinimumPerDaySlot = 0;
constexpr int kLongestRunSlot = 1;
constexpr int kTypeChangesSlot = 7;
constexpr int kMorningMinimumCode = 100;
constexpr int kMaxCellMarks = 256;

const model::BaseTables& ValueBase() { return model::Working().base; }

int ConditionSlotOf(int slot, int teacher) {
  return model::TableValue(ValueBase().teacherConditionTable[static_cast<std::size_t>(slot)], teacher);
}

std::uint16_t Figure(int value, bool marked) {
  return static_cast<std::uint16_t>((value & kValueCount) | (marked ? kValueMark : 0));
}

// The classes of the day's half in a per-teacher table of 16 bytes.
int HalfCount(const model::ByteTable& table, int teacher, int day, int half) {
  // Two bytes a day, morning first, with the top bit left out of the count: teacher 3, day 2,
  // afternoon is byte 48 + 4 + 1 = 53.
  return model::TableValue(table, 16 * teacher + 2 * day + half) & 0x7F;
}

}  // namespace

DailyClassFigures EvalTeacherDailyClassLimits(int teacher) {
  const model::BaseTables& b = ValueBase();
  const model::DerivedDayTables& dt = model::DayTables();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  int tolerated = model::TableValue(b.teacherMaxDays, teacher);
  // A teacher with no days allowed starts at 0 and stays there, since no count is lower.
  int minimum = tolerated != 0 ? kEmptyDayMinimum : 0;
  int longest = 0;
  int changes = 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int d = 0; d < days; ++d) {
    const int f = HalfCount(b.teacherNonMeetingCounts, teacher, d, 0) + HalfCount(b.teacherNonMeetingCounts, teacher, d, 1);
    if (f < minimum) {
      // Empty days are forgiven until tolerated reaches the week. With 5 days and 4 allowed,
      // counts 4, 0, 3, 5, 2 give 2, but 4, 0, 3, 0, 5 give 0. At most days - 1 are forgiven, so
      // the start value 64 does not survive the loop.
      if (f != 0) minimum = f;
      else if (tolerated < days) ++tolerated;
      else minimum = 0;
    }
    // Each half is walked on its own, so a run does not continue from the morning into the
    // afternoon.
    for (int s = 0; s < dt.dayHalfCount; ++s) {
      const model::ShiftWalk walk = model::WalkTeacherShift(teacher, row + d * periods, dt.dayHalfRanges[static_cast<std::size_t>(2 * s)],
                                                            dt.dayHalfRanges[static_cast<std::size_t>(2 * s + 1)], 0);
      longest = std::max(longest, walk.longest);
      changes = std::max(changes, walk.changes);
    }
  }
  DailyClassFigures f;
  f.minimumPerDay = Figure(minimum, minimum < (ConditionSlotOf(kMinimumPerDaySlot, teacher) & 0x1F));
  f.longestRun = Figure(longest, longest > ConditionSlotOf(kLongestRunSlot, teacher));
  f.typeChanges = Figure(changes, changes > ConditionSlotOf(kTypeChangesSlot, teacher));
  return f;
}

std::uint16_t EvalTeacherHalfDayMinimum(int teacher, int half) {
  if (model::DayTables().dayHalfCount != 2) return 0;
  const model::BaseTables& b = ValueBase();
  const int days = model::DayCount();
  const int freeHalves = model::TableValue(b.teacherHalfDayLimits[0], 2 * teacher + half);
  // Free halves asked for lower the allowance: with 5 days, 5 allowed and 2 free mornings asked, 3
  // remain, so two empty mornings are skipped and a third makes the minimum 0.
  int tolerated = std::min(model::TableValue(b.teacherMaxDays, teacher), days - freeHalves);
  int minimum = tolerated != 0 ? kEmptyDayMinimum : 0;
  const bool everyClass = model::ShiftMinimumCountsComplementary(half);
  const model::ByteTable& counts = everyClass ? b.teacherHalfDayCounts[0] : b.teacherNonMeetingCounts;
  for (int d = 0; d < days; ++d) {
    const int f = HalfCount(counts, teacher, d, half);
    if (f >= minimum) continue;
    if (f == 0 && tolerated < days) ++tolerated;
    else minimum = f;
  }
  const int limit = model::ConditionValueByLetter(model::TeacherRecord(teacher), kMorningMinimumCode + half, -1);
  return Figure(minimum, minimum < limit);
}

std::array<std::uint16_t, 3> CountTeacherSearchCells(int teacher, int set) {
  const std::uint8_t bit = set == 0 ? ui::kSearchSetOneBit : ui::kSearchSetTwoBit;
  const std::uint8_t* marks = model::Model().header.data() + model::kCellChoiceMarksOffset;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = std::max(model::PeriodsPerDay(), 1);
  const int cells = std::min(model::Working().cellsPerWeek, kMaxCellMarks);
  std::bitset<model::kMaxDays> days;
  std::bitset<model::kMaxPeriods> hours;
  std::uint16_t used = 0;
  for (int cell = 0; cell < cells; ++cell) {
    if (row[cell] <= 0 || (marks[cell] & bit) == 0) continue;
    // With 6 periods a day, cell 14 is day 2, period 2, both from 0. The sets count a repeated day
    // or period once, while used counts each cell.
    days.set(static_cast<std::size_t>(cell / periods));
    hours.set(static_cast<std::size_t>(cell % periods));
    ++used;
  }
  return {static_cast<std::uint16_t>(days.count()), static_cast<std::uint16_t>(hours.count()), used};
}

}  // namespace reports
