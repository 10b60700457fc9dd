/*
 * Works out the amounts by which one teacher's timetable misses the teacher's conditions and adds
 * each to its column of the teacher's row. AddTeacherColumns is the way in: it asks the engine's
 * functions for some amounts, and the small functions above it for those that have to be put
 * together from tables, limits or several figures. Nothing is kept here between calls; the working
 * timetable's tables are read in place, so they must be built beforehand.
 */
#include "reports/unmet_teacher_columns.h"

#include <algorithm>
#include <array>

#include "generator/generator.h"
#include "generator/teacher_day_conditions.h"
#include "generator/teacher_group_distances.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "reports/element_condition_cells.h"
#include "reports/report_grid.h"

namespace reports {
namespace {

constexpr int kTypeOfDays = 128;  // DaysWithClassesExcess: the day pattern broken
constexpr int kWeekGapsByte = 158;
constexpr int kDayGapsByte = 206;
constexpr int kModuleDaysByte = 167;
constexpr int kMinimaClassesWord = 308;  // word 154: bit 8 + 2k, MnG k counts every class
constexpr int kGlobalMaximumSlot = 9;
constexpr int kGlobalMinimumSlot = 13;
// The three arrays run in step: entry k of each belongs to the same counter k in AddCounters.
constexpr std::array<int, 4> kPartialCodes = {88, 104, 110, 111};
constexpr std::array<int, 4> kGlobalMaximumCodes = {105, 106, 116, 117};
constexpr std::array<int, 4> kGlobalMinimumCodes = {107, 108, 118, 119};
constexpr std::array<int, 9> kBandCodes = {130, 131, 132, 133, 134, 135, 136, 137, 138};
// The day shapes and the maxima per day and shift that the engine keeps.
constexpr std::array<int, 12> kEngineAmountCodes = {87, 89, 91, 93, 95, 97, 99, 94, 98, 90, 92, 96};

const model::BaseTables& B() { return model::Working().base; }
int Slot(int slot, int teacher) { return model::TableValue(B().teacherConditionTable[static_cast<std::size_t>(slot)], teacher); }

void AddTeacherValue(int teacher, int code, int amount) { AddToReportCell(model::kTeachers, teacher, code, amount); }

// "SePre": the half days whose every cell the teacher marked but that hold a class.
int ClassesInMarkedHalfDays(int teacher) {
  int count = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      // A teacher has 16 bytes, two for each day: teacher 3, day 2, second half is 48 + 4 + 1 =
      // 53. The top bit is not part of the count.
      const int classes = model::TableValue(B().teacherHalfDayCounts[0], 16 * teacher + 2 * d + h) & 0x7F;
      if (classes != 0 && model::IsCellRangeFree(teacher, d, h) != 0) ++count;
    }
  }
  return count;
}

// "MxPre": the removable preferences lost beyond the teacher's own allowances.
int PreferencesOverAllowance(int teacher) {
  generator::PreferenceFigures figures{};
  generator::TeacherPreferenceRemovalCounts(teacher, figures, -1);
  int sum = 0;
  // Only positive figures count, so room left in one does not offset a loss in another: 2, -1 and
  // 3 give 5.
  for (const int f : figures) sum += std::max(0, f);
  return sum;
}

// "HorIg": the teacher's set of equal timetables short of cells, and the
// afternoons the set should leave free.
int EqualTimetableShortfall(int teacher) {
  const int ring = model::TableValue(B().teacherRingOf, teacher, model::kNoRing);
  if (ring == model::kNoRing) return 0;
  // A negative figure of free slots is the shortfall: -3 gives 3, while zero or more gives none.
  return std::max(0, -model::TableValue(B().ringFreeSlots, ring)) + model::CheckTeacherShiftBalance(teacher);
}

// Per day, the classes of a counter above its limit (byte 7 of its 8 bytes).
int DayCountsAboveLimit(const model::ByteTable& table, int first, int dayMask) {
  const int limit = model::TableValue(table, first + 7);
  int sum = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    // Bit d of the mask lets day d in. With a limit of 4, days of 6, 3 and 5 classes give 2 + 0 +
    // 1 = 3.
    if (dayMask >> d & 1) sum += std::max(0, model::TableValue(table, first + d) - limit);
  }
  return sum;
}

// "DiCGS": the shortfalls of the smallest distances below the teacher's
// limits, packed as (shared shortfall << 4) + alone shortfall.
int GroupDistanceShortfalls(int teacher) {
  const int limit = generator::GetDistClassesGroupSessionLimit(teacher);
  const int found = generator::EvalDistClassesGroupSession(teacher);
  // Each nibble is compared by itself: a limit of 0x43 against 0x21 found leaves 2 alone and 2
  // shared, packed as 0x22.
  const int alone = std::max(0, (limit & 15) - (found & 15));
  const int shared = std::max(0, (limit >> 4 & 15) - (found >> 4 & 15));
  return shared << 4 | alone;
}

void AddGaps(int teacher) {
  std::array<std::uint8_t, 8> days{};
  // The call also fills the gaps of the days, which the second column needs; the first takes the
  // week's total less the teacher's limit.
  const int week = generator::CountTeacherDayGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr);
  const std::uint8_t* record = model::TeacherRecord(teacher);
  AddTeacherValue(teacher, 81, week - record[kWeekGapsByte]);
  AddTeacherValue(teacher, 114, generator::SumExcessOverDays(record[kDayGapsByte], days.data()));
}

void AddCounters(int teacher) {
  for (int k = 0; k < 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    AddTeacherValue(teacher, kPartialCodes[i], DayCountsAboveLimit(B().teacherBandDayCounts, 32 * teacher + 8 * k, 0x7F));
    const int counter = model::SumTeacherCountersByCode(k, teacher);
    AddTeacherValue(teacher, kGlobalMaximumCodes[i], counter - Slot(kGlobalMaximumSlot + k, teacher));
    // Bits 8, 10, 12 and 14 belong to counters 0 to 3.
    const bool all = (model::ParameterWord(kMinimaClassesWord) >> (8 + 2 * k) & 1) != 0;
    const int shortfall = Slot(kGlobalMinimumSlot + k, teacher) - counter;
    AddTeacherValue(teacher, kGlobalMinimumCodes[i], generator::ToleratedAmount(shortfall, generator::TeacherUnplacedClasses(teacher, all)));
  }
  // Unlike the counters above, which take all seven days, this one counts only the days set in the
  // teacher's record.
  AddTeacherValue(teacher, 103, DayCountsAboveLimit(B().teacherModuleDayCounts, 8 * teacher, model::TeacherRecord(teacher)[kModuleDaysByte]));
}

}  // namespace

void AddTeacherColumns(int teacher) {
  AddTeacherValue(teacher, 32, ClassesInMarkedHalfDays(teacher));
  AddTeacherValue(teacher, 77, IncompatibleHourCells(model::kTeachers, teacher));
  int smallest = 0;
  AddTeacherValue(teacher, 79, generator::EvalDistClassesTeacher(teacher, smallest));
  AddGaps(teacher);
  AddTeacherValue(teacher, 102, generator::ComputeGapBalance(teacher));
  AddTeacherValue(teacher, 75, PreferencesOverAllowance(teacher));
  AddTeacherValue(teacher, 74, EqualTimetableShortfall(teacher));
  AddTeacherValue(teacher, 73, generator::CountTeacherDayMisses(teacher, nullptr));
  const generator::FreeBandAmounts bands = generator::TeacherFreeBandAmounts(teacher);
  for (std::size_t i = 0; i < bands.size(); ++i) AddTeacherValue(teacher, kBandCodes[i], bands[i]);
  // Only the low two bits go into the grid, so the column gets 0 to 3.
  AddTeacherValue(teacher, 70, generator::CountNonSimultaneousSetPairs(teacher) & 3);
  AddTeacherValue(teacher, kGroupDistanceCode, GroupDistanceShortfalls(teacher));
  AddCounters(teacher);
  const int days = generator::DaysWithClassesExcess(teacher);
  // 128 alone says that the day pattern is broken and counts 1 in column 83; other answers give
  // their low seven bits to column 82, so a teacher gets one of the two.
  if (days == kTypeOfDays) AddTeacherValue(teacher, 83, 1);
  else AddTeacherValue(teacher, 82, days & 0x7F);
  generator::DailyShortfalls daily;
  generator::SumTeacherDailyShortfall(teacher, generator::kAllDailyConditions, &daily);
  AddTeacherValue(teacher, 84, daily.minimumPerDay);
  AddTeacherValue(teacher, 86, daily.consecutive);
  AddTeacherValue(teacher, 80, daily.typeChanges);
  for (const int code : kEngineAmountCodes) AddTeacherValue(teacher, code, generator::TeacherUnmetAmount(teacher, code));
  AddTeacherValue(teacher, 100, generator::MinHalfDayClassesShortfall(teacher, 0));
  AddTeacherValue(teacher, 101, generator::MinHalfDayClassesShortfall(teacher, 1));
}

}  // namespace reports
