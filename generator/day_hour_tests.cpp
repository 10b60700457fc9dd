/*
 * Tests a teacher's or group's week for broken conditions as the timetable stands, so the unit in
 * question must already be in its cell. CheckTeacherDayConditions compares what each minimum still
 * lacks with the classes yet to be placed, and counts it as broken only when those cannot make it
 * up. Conditions below 32 are returned as bits with their element recorded, while higher ones go
 * only to the global conditions, so a result of 0 does not mean that nothing is broken.
 * HasMovableDailySurplus instead asks whether some day can spare a class.
 */
#include "generator/day_hour_tests.h"

#include <algorithm>
#include <array>
#include <functional>

#include "generator/chain_walk.h"
#include "generator/condition_account.h"
#include "generator/engine_tables.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_conditions.h"
#include "generator/teacher_day_distance.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/option_scope.h"

namespace generator {
namespace {

constexpr int kCellSetPairsByte = 192;      // 192, 193: bits 0-2 and 3-5 a pair of cell sets

// Days and shifts the teacher asks to hold a class and that hold none.
int EmptyShiftsAsked(int teacher) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  // Bit 7 switches the whole request on; without it the day and shift bits are not looked at.
  if (!(record[kOccupiedDaysByte] & 0x80)) return 0;
  const int shifts = model::DayTables().dayHalfCount;
  int empty = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    const int morning = TeacherShiftMainClasses(teacher, d, 0);
    const int afternoon = shifts == 2 ? TeacherShiftMainClasses(teacher, d, 1) : 0;
    // The whole-day request is read only with two shifts, and it adds to the shift requests. A day
    // asked for as a day and also as a morning, with no class at all, counts 2.
    if (shifts == 2 && morning + afternoon == 0 && (record[kOccupiedDaysByte] >> d & 1)) ++empty;
    for (int s = 0; s < shifts; ++s) {
      if ((s == 0 ? morning : afternoon) == 0 && (record[kOccupiedMorningsByte + s] >> d & 1)) ++empty;
    }
  }
  return empty;
}

// The teacher's classes of a day that count for MnCD: the kept ones, and
// the lengths of its runs of one chain, longest first.
struct DayRuns {
  int kept = 0;
  int count = 0;
  std::array<int, model::kMaxPeriods> lengths{};
};

DayRuns CollectTeacherDayRuns(int teacher, const std::int16_t* dayRow) {
  DayRuns runs;
  int previous = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    const int unit = dayRow[p];
    // Free periods and skipped or kept classes leave `previous` as it is, so a chain interrupted
    // by them continues its run. Unit A, a free period and A again make one run of length 2.
    if (unit <= 0 || model::TeacherEntryWithFlag04(teacher, unit) != 0) continue;
    if (IsUnitKept(unit)) {
      ++runs.kept;
      continue;
    }
    // `previous` is 0 until the first movable class, which therefore always opens a run; count is
    // at least 1 when it is used as an index below.
    if (previous == 0 || !model::AreUnitsInSameChain(previous, unit)) ++runs.count;
    ++runs.lengths[static_cast<std::size_t>(runs.count - 1)];
    previous = unit;
  }
  std::sort(runs.lengths.begin(), runs.lengths.begin() + runs.count, std::greater<int>());
  return runs;
}

}  // namespace

bool HasIncompatibleTeacherClass(int teacher, int unit, int dayStart, int period, int sets) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  bool found = false;
  for (int j = 0; j < 3 && !found; ++j) {
    if (!(sets >> j & 1)) continue;
    const int set = model::kFirstTeacherSet + j;
    ForEachSetPeriod(period, kTeacherSetClass + j, [&](int q) {
      const int other = row[dayStart + q];
      // ForEachSetPeriod is given no way to stop early, so once a clash is found the remaining
      // periods are passed over here. Otherwise a later one could overwrite the result with false.
      if (found || other <= 0 || model::AreUnitsInSameChain(other, unit)) return;
      found = model::IsUnitInOptionScopeOf(other, set, teacher) && model::IsUnitInOptionScopeOf(unit, set, teacher);
    });
  }
  return found;
}

bool HasMovableDailySurplus(int teacher, int minimum) {
  if (minimum <= 0) return false;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    const DayRuns runs = CollectTeacherDayRuns(teacher, row + d * periods);
    // The kept classes alone reach the minimum, so any movable run of that day can leave.
    if (runs.count > 0 && runs.kept >= minimum) return true;
    int sum = runs.kept;
    // The last run is left out. As runs are sorted longest first, this asks whether the day keeps
    // its minimum once its shortest run leaves. With minimum 4, one kept class and runs of 2, 1
    // and 1, the sum goes 3, then 4, and the answer is true. One kept class and a single run of 3
    // give false.
    for (int i = 0; i + 1 < runs.count; ++i) {
      sum += runs.lengths[static_cast<std::size_t>(i)];
      if (sum >= minimum) return true;
    }
  }
  return false;
}

std::uint32_t CheckTeacherDayConditions(int teacher, int cell) {
  std::uint32_t bits = 0;
  // A shift by 32 or more is undefined for the 32-bit mask, so higher conditions take the other
  // path and are missing from the returned bits.
  auto broken = [&](int bit) {
    if (bit < 32) {
      bits |= 1u << bit;
      RecordConditionElement(bit, model::kTeachers, teacher);
    } else {
      SetGlobalCondition(bit, model::kTeachers, teacher);
    }
  };
  const int minimum = At(Base().teacherConditionTable[0], teacher) & 0x1F;
  // A shortfall no larger than the classes still pending can yet be filled, so it does not count
  // as broken.
  if (minimum > 0 && model::TeacherDayShortfall(teacher, minimum) > TeacherPendingMainClasses(teacher)) broken(15);
  if (EmptyShiftsAsked(teacher) > TeacherPendingMainClasses(teacher)) broken(42);
  for (int k = 0; k < 4; ++k) {
    const int mng = At(Base().teacherConditionTable[kMnGSlot + k], teacher);
    // Bits 8, 10, 12 and 14 of the word decide, for k from 0 to 3, how the unplaced classes are
    // counted.
    const int tolerance = TeacherUnplacedClasses(teacher, (Word(kMinimaCountingWord) >> (8 + 2 * k) & 1) != 0);
    // The four minima report as conditions 38, 39, 65 and 66. The band counts lie four to a
    // teacher, hence the index 4 * teacher + k.
    if (mng > 0 && tolerance < mng - At(Base().teacherCellBandCountsB, 4 * teacher + k)) broken(k < 2 ? 38 + k : 63 + k);
  }
  if (model::DayTables().dayHalfCount == 2) {
    for (int s = 0; s < 2; ++s) {
      const int tolerance = TeacherUnplacedClasses(teacher, model::ShiftMinimumCountsComplementary(s));
      if (model::TeacherShiftShortfall(teacher, s) > tolerance) broken(28 + s);
    }
  }
  if (CountDayDistanceBreaks(teacher) > 0) broken(16);
  if ((PeriodSetOptions() & kTeacherSets) && model::IsTeacherConditionIgnored(kIncompatibleHoursCode) == 0) {
    const int periods = model::PeriodsPerDay();
    // The incompatible hours are tested only for the class in the given cell, whereas the tests
    // above look at the teacher's whole week.
    const int unit = model::GetElementTimetableRow(model::kTeachers, teacher)[cell];
    if (unit > 0 && HasIncompatibleTeacherClass(teacher, unit, cell - cell % periods, cell % periods,
                                                model::GetTeacherGapModeMasked(teacher))) {
      broken(17);
    }
  }
  return bits;
}

std::uint32_t CheckGroupIncompatibleHours(int group, int cell) {
  if (!(PeriodSetOptions() & kGroupSets)) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  const int periods = model::PeriodsPerDay();
  const int dayStart = cell - cell % periods;
  const int sets = model::GetGroupGapModeMasked(group);
  bool found = false;
  for (int j = 0; j < 3 && !found; ++j) {
    if (!(sets >> j & 1)) continue;
    ForEachSetPeriod(cell % periods, kGroupSetClass + j, [&](int q) {
      // Unit numbers are compared directly, with no chain or scope test as for teachers: a
      // different unit in an incompatible period is enough.
      found = found || (row[dayStart + q] > 0 && row[dayStart + q] != row[cell]);
    });
  }
  if (!found) return 0;
  RecordConditionElement(18, model::kGroups, group);
  return 1u << 18;
}

void CheckNonSimultaneousCellSets(int unit) {
  const std::uint8_t* cellSets = model::Parameters() + model::kCellBytes1Offset;
  const int cells = model::Working().cellsPerWeek;
  ForEachChainUnit(unit, [&](int member) {
    const int cell = UnitCell(member);
    // Members of the chain that are not placed have no cell to look up in the cell sets.
    if (cell == model::kNoCell) return;
    model::ForEachUnitEntry(member, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (e.teacher <= 0 || e.teacher >= model::ElementCountOfKind(model::kTeachers)) return;
      const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, e.teacher);
      for (int i = 0; i < 2; ++i) {
        // Two set numbers of three bits each: a byte of 17 gives a = 1 and b = 2. Equal numbers,
        // as in a byte of 0, mean that no pair is asked for.
        const int pair = model::TeacherRecord(e.teacher)[kCellSetPairsByte + i];
        const int a = pair & 7;
        const int b = pair >> 3 & 7;
        if (a == b) continue;
        // The class's own cell chooses which set to search: in set a it looks for classes in b,
        // and the other way round. A cell in both sets counts as a, and since the search covers
        // the whole week it then meets itself in b.
        const int other = (cellSets[cell] >> a & 1) ? b : (cellSets[cell] >> b & 1) ? a : -1;
        if (other < 0) continue;
        for (int c = 0; c < cells; ++c) {
          if (row[c] > 0 && (cellSets[c] >> other & 1)) {
            SetGlobalCondition(59, model::kTeachers, e.teacher);
            // Leaves only this entry's visit: the teacher's second pair is not tested after a hit,
            // but the other entries and chain members still are.
            return;
          }
        }
      }
    });
  });
}

}  // namespace generator
