/*
 * Answers occupancy questions by reading an element's timetable row and, when the cell itself
 * holds no unit, the other periods of the same day that are linked to it. The low bits of the
 * period set flags switch each sort of link on, and with none on the plain cell value decides. The
 * period searches at the end combine the non-simultaneous sets with the closed marks of a unit's
 * groups or subjects, and stay inside one shift. Nothing here changes the timetable.
 */
#include "model/working/occupancy.h"

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/parameter_offsets.h"

namespace model {
namespace {

constexpr int kOptionGroupSets = 0x01;
constexpr int kOptionNonSimultaneous = 0x02;
constexpr int kOptionTeacherSets = 0x04;
constexpr int kTeacherSetsOffByte = 1192;
constexpr int kClosedMark = 3;

int SetOptions() { return DayTables().periodSetFlags & 7; }

// True when the row belongs to a multiple group (its own row or a part row)
// or to a room that holds several classes.
bool RowHoldsSeveralClasses(int kind, int row) {
  if (kind == kGroups) return row >= ElementCountOfKind(kGroups) || IsMultipleGroup(row) != 0;
  if (kind == kRooms) return row >= ElementCountOfKind(kRooms) || GetRoomMaxClasses(row) > 0;
  return false;
}

// The first unit found in the periods named by words [first, end) of the
// period's row, on the same day of the element row; 0 when none.
int FirstUnitInLinkedPeriods(const std::int16_t* dayRow, int period, int first, int end) {
  const int periods = PeriodsPerDay();
  for (int i = first; i < end; ++i) {
    const int q = NonSimultaneousEntry(period, i);
    // Entries that name no period of the day are skipped, so they never index outside the day row.
    if (q < 0 || q >= periods) continue;
    if (dayRow[q] > 0) return dayRow[q];
  }
  return 0;
}

// The first unit in the gap-mode sets named by the bits (bit 0 = the kind's
// first set); sets 0..2 are the groups', 4..6 the teachers'.
int FirstUnitInGapSets(const std::int16_t* dayRow, int period, int bits, int firstClass) {
  for (int s = 0; s < 3; ++s) {
    if ((bits >> s & 1) == 0) continue;
    // Bit s picks class firstClass + s: for teachers (firstClass 4) bit 1 reads the words from
    // kPeriodClassStart[5] up to, but not including, kPeriodClassStart[6].
    const int c = firstClass + s;
    const int unit = FirstUnitInLinkedPeriods(dayRow, period, kPeriodClassStart[c], kPeriodClassStart[c + 1]);
    if (unit > 0) return unit;
  }
  return 0;
}

bool HasClosedMark(int kind, int element, int day, int period) {
  // An element out of range counts as not closed, which is enough to make IsPeriodClosedForUnit
  // answer false for its unit.
  if (element < 0 || element >= ElementCountOfKind(kind)) return false;
  return GetGridMark(AvailabilityGrid(ElementRecordAt(kind, element)), day, period) == kClosedMark;
}

// First and one-past-last period of the shift of a period.
void ShiftOfPeriod(int period, int* first, int* end) {
  // The stored number counts from 1 and periods here from 0: with 5 stored and 7 periods a day,
  // the shifts are [0, 4) and [4, 7).
  const int firstAfternoon = DayTables().firstAfternoonPeriod - 1;
  if (period < firstAfternoon) {
    *first = 0;
    *end = firstAfternoon < PeriodsPerDay() ? firstAfternoon : PeriodsPerDay();
  } else {
    *first = firstAfternoon;
    *end = PeriodsPerDay();
  }
}

bool IsUsable(int from, int candidate, int day, int unit) {
  return !IsInNonSimultaneousSet(from, candidate) && !IsPeriodClosedForUnit(day, candidate, unit);
}

}  // namespace

std::int16_t GetCellOccupant(int kind, int row, int cell, int withGapSets) {
  const WorkingTimetable& w = Working();
  const std::size_t index = static_cast<std::size_t>(row) * w.cellsPerWeek + static_cast<std::size_t>(cell);
  // Rows may lie beyond the element count (part rows), so the bound is the size of the matrix. A
  // negative row is caught before the wrapped index is compared.
  if (kind < kGroups || kind > kTeachers || row < 0 || cell < 0 || cell >= w.cellsPerWeek ||
      index >= w.base.matrix[kind].size()) {
    return 0;  // no such row: nothing occupies it
  }
  const std::int16_t* rowStart = GetElementTimetableRow(kind, row);
  const std::int16_t value = rowStart[cell];
  const int options = SetOptions();
  // In a row that can hold several classes a unit in a linked period does not block the cell, so
  // the plain value is returned.
  if (value > 0 || options == 0 || RowHoldsSeveralClasses(kind, row)) return value;
  const int periods = PeriodsPerDay();
  const int period = cell % periods;
  const std::int16_t* dayRow = rowStart + (cell - period);
  int unit = 0;
  if (options & kOptionNonSimultaneous) {
    unit = FirstUnitInLinkedPeriods(dayRow, period, kNonSimultaneousFirst, kNonSimultaneousEnd);
  }
  if (unit == 0 && withGapSets != 0) {
    if (kind == kGroups && (options & kOptionGroupSets)) {
      unit = FirstUnitInGapSets(dayRow, period, GetGroupGapModeMasked(row), 0);
    } else if (kind == kTeachers && (options & kOptionTeacherSets) &&
               (Parameters()[kTeacherSetsOffByte] & 0x3F) == 0) {
      unit = FirstUnitInGapSets(dayRow, period, GetTeacherGapModeMasked(row), 4);
    }
  }
  // Without a linked unit the original value goes back, so a mark below 0 is not lost.
  return static_cast<std::int16_t>(unit > 0 ? unit : value);
}

int IsCellSetFree(int, const std::int16_t* dayRow, int period) {
  // A period that itself holds a unit gives 1: the answer is about conflicts through the links,
  // not about the cell being empty.
  if (dayRow[period] > 0) return 1;
  if ((SetOptions() & kOptionNonSimultaneous) &&
      FirstUnitInLinkedPeriods(dayRow, period, kNonSimultaneousFirst, kNonSimultaneousEnd) > 0) {
    return 0;
  }
  return 1;
}

int IsCellFreeOfLinkedConflicts(int kind, int element, const std::int16_t* dayRow, int period) {
  const int options = SetOptions();
  if (dayRow[period] > 0 || options == 0) return 1;
  if ((options & kOptionNonSimultaneous) &&
      FirstUnitInLinkedPeriods(dayRow, period, kNonSimultaneousFirst, kNonSimultaneousEnd) > 0) {
    return 0;
  }
  if (kind == kTeachers && (options & kOptionTeacherSets) &&
      FirstUnitInGapSets(dayRow, period, GetTeacherGapModeMasked(element), 4) > 0) {
    return 0;
  }
  if (kind == kGroups && (options & kOptionGroupSets) &&
      FirstUnitInGapSets(dayRow, period, GetGroupGapModeMasked(element), 0) > 0) {
    return 0;
  }
  return 1;
}

bool IsPeriodClosedForUnit(int day, int period, int unit) {
  if (unit < 1 || !IsValidUnit(unit)) return false;
  // Closed for every group of the unit; a unit without groups, for every subject.
  bool hasGroups = false;
  // Starts true and one open element clears it, so a unit with neither groups nor entries comes
  // out as closed.
  bool closed = true;
  ForEachUnitGroup(unit, [&](ConstWords, int group) {
    hasGroups = true;
    if (closed && !HasClosedMark(kGroups, group, day, period)) closed = false;
  });
  if (hasGroups) return closed;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (closed && !HasClosedMark(kSubjects, e.subject, day, period)) closed = false;
  });
  return closed;
}

int FindNextFreePeriod(int period, int day, int count, int unit) {
  int current = period;
  // Each step is tested against the period reached by the step before, not against the starting
  // one. From period 0 with count 2, if 1 is unusable from 0 and 3 is usable from 2, the path is
  // 0, 2, 3. A count of 0 returns the starting period untested.
  for (int step = 0; step < count; ++step) {
    int first = 0;
    int end = 0;
    ShiftOfPeriod(current, &first, &end);
    int next = current + 1;
    while (next < end && !IsUsable(current, next, day, unit)) ++next;
    if (next >= end) return -1;
    current = next;
  }
  return current;
}

int FindPreviousFreePeriod(int period, int day, int unit) {
  int first = 0;
  int end = 0;
  ShiftOfPeriod(period, &first, &end);
  // Unlike the forward search, all candidates are tested against the same starting period, as
  // there is a single step.
  for (int i = period - 1; i >= first; --i) {
    if (IsUsable(period, i, day, unit)) return i;
  }
  return -1;
}

}  // namespace model
