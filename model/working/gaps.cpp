/*
 * Judges single cells of the working timetable and writes nothing back. The two gap functions read
 * cells through CountedOccupant, scan the half day around the period for its first and last class,
 * and judge the free cell by where it lies against that span. The chain function works on minutes
 * instead: it follows a chain from its leader and looks for a pause between neighbouring units.
 */
#include "model/working/gaps.h"

#include "model/records/condition_access.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/working/output_filter.h"
#include "model/relations/group_links.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms_periods.h"
#include "model/working/occupancy.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

bool IsMultipleElement(int kind, int element) {
  return (kind == kGroups && IsMultipleGroup(element)) || (kind == kRooms && GetRoomMaxClasses(element) > 0);
}

// The occupant as the filter sees it: a unit that does not count reads 0.
int CountedOccupant(int day, int period, int kind, int element, bool filter) {
  const int v = GetCellOccupant(kind, element, day * PeriodsPerDay() + period, 1);
  // A negative occupant passes through unfiltered, so callers can still tell it from a free cell.
  if (v <= 0 || !filter) return v;
  // For a multiple group or room the cell as a whole is tested, not the one unit read above.
  if (IsMultipleElement(kind, element)) return IsElementBusyAtCell(kind, element, day, period) ? v : 0;
  return UnitHasElementForOutput(kind, element, v) ? v : 0;
}

// Both ends belong to the range.
struct Range {
  int first;
  int last;
};

// firstAfternoonPeriod counts from 1 and period from 0: with 7, periods 0 to 5 are morning and 6
// is afternoon. A teacher with the two-shifts flag gets one range over both halves, so free midday
// periods can be holes too.
Range RangeOf(int period, int kind, int element) {
  const DerivedDayTables& t = DayTables();
  if (kind == kTeachers && HasTeacherTwoShiftsFlag(element)) return {t.dayHalfRanges[0], t.dayHalfRanges[3]};
  if (period < t.firstAfternoonPeriod - 1) return {t.dayHalfRanges[0], t.dayHalfRanges[1]};
  return {t.dayHalfRanges[2], t.dayHalfRanges[3]};
}

// The class value at q: 2 (3 for a "Complementaria" class of a teacher),
// or 0 when q holds no counted class.
int ClassAt(int day, int q, int kind, int element, bool filter) {
  const int v = q < 0 ? 0 : CountedOccupant(day, q, kind, element, filter);
  if (v <= 0) return 0;
  return kind == kTeachers && TeacherEntryWithFlag04(element, v) ? 3 : 2;
}

}  // namespace

// Returns 0 for an occupied cell, -2 for a negative occupant, 1 for a hole between classes, 2 or 3
// when the neighbouring period has a class, 4 or 5 when a '-' period lies between, and -1
// otherwise.
int ClassifyFreeCell(int day, int period, int kind, int element, int printable) {
  const bool filter = printable != 0;
  const int v = CountedOccupant(day, period, kind, element, filter);
  if (v > 0) return 0;
  if (v < 0) return -2;
  const Range r = RangeOf(period, kind, element);
  int firstClass = -1;
  int lastClass = -1;
  for (int q = r.first; q <= r.last; ++q) {
    if (CountedOccupant(day, q, kind, element, filter) > 0) {
      if (firstClass < 0) firstClass = q;
      lastClass = q;
    }
  }
  int q = -1;
  // With classes at 1 and 4, period 2 is a hole; period 5 lies after the last class, so the search
  // runs backwards and finds 4, giving 2.
  if (firstClass >= 0 && firstClass < period) {
    if (period < lastClass) return 1;
    q = FindPreviousFreePeriod(period, day, 0);
    if (q < 0) return -1;
    if (const int c = ClassAt(day, q, kind, element, filter)) return c;
    // Just one '-' period may be stepped over; an ordinary free neighbour ends the search. If the
    // second search fails, ClassAt turns the negative period into 0.
    if (!IsNoClassPeriod(q)) return -1;
    q = FindPreviousFreePeriod(q, day, 0);
  } else {
    if (firstClass < 0) return -1;
    q = FindNextFreePeriod(period, day, 1, 0);
    if (q < 0) return -1;
    if (const int c = ClassAt(day, q, kind, element, filter)) return c;
    if (!IsNoClassPeriod(q)) return -1;
    q = FindNextFreePeriod(q, day, 1, 0);
  }
  const int c = ClassAt(day, q, kind, element, filter);
  return c == 0 ? -1 : c + 2;
}

// Returns 1 for a hole that no linked group fills, -1 when the half day has no class before the
// period, and 0 in the remaining cases.
int IsUncoveredGroupGap(int day, int period, int group) {
  if (group < 0 || group >= ElementCountOfKind(kGroups) || !IsWorkingTimetableBuilt()) return 0;
  const int v = CountedOccupant(day, period, kGroups, group, true);
  if (v != 0) return 0;
  const DerivedDayTables& t = DayTables();
  const bool morning = period < t.firstAfternoonPeriod - 1;
  const int first = morning ? t.dayHalfRanges[0] : t.dayHalfRanges[2];
  const int last = morning ? t.dayHalfRanges[1] : t.dayHalfRanges[3];
  int firstClass = -1;
  int lastClass = -1;
  for (int q = first; q <= last; ++q) {
    if (CountedOccupant(day, q, kGroups, group, true) > 0) {
      if (firstClass < 0) firstClass = q;
      lastClass = q;
    }
  }
  if (firstClass < 0 || firstClass >= period) return -1;
  if (period >= lastClass) return 0;
  const int cell = day * PeriodsPerDay() + period;
  // One linked group with a counted unit in this very cell is enough to cover the hole.
  for (int j = 0; j < ElementCountOfKind(kGroups); ++j) {
    if (j == group || !GroupsLinkedByUnits(j, group)) continue;
    const int unit = GetElementTimetableRow(kGroups, j)[cell];
    if (unit > 0 && (IsMultipleGroup(j) || UnitHasElementForOutput(kGroups, j, unit))) return 0;
  }
  return 1;
}

// Returns 'R' when a pause splits the chain between two units that both carry run flag 0x10,
// otherwise a space.
char UnitChainBreakLetter(int unit, int cell) {
  const WorkingTimetable& w = Working();
  if (!IsValidUnit(unit) || unit >= static_cast<int>(w.base.unitCellTable.size())) return ' ';
  const int leader = FindChainLeaderInWorkingTimetable(unit);
  // A cell of 0 or more tries the chain at that start; a negative one takes the leader's stored
  // cell.
  const int start = cell < 0 ? w.base.unitCellTable[leader] : cell;
  if (start < 0 || start >= w.cellsPerWeek) return ' ';
  const int periods = PeriodsPerDay();
  const int day = start / periods;
  int d = start % periods;
  int f = leader;
  for (int n = NextChainMember(leader, leader); n != 0; f = n, n = NextChainMember(leader, n)) {
    const int g = FindNextFreePeriod(d, day, 1, n);
    if (g < 0) return ' ';
    // A gap of exactly 10 minutes is no pause, 11 minutes is; a '-' period between the two counts
    // whatever its length.
    const bool pause = PeriodStartMinute(g) > PeriodEndMinute(d) + 10 || HasBreakBetweenPeriods(d, g);
    if (pause && (w.base.unitRunFlags[f] & 0x10) && (w.base.unitRunFlags[n] & 0x10)) return 'R';
    d = g;
  }
  return ' ';
}

}  // namespace model
