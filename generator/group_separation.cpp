/*
 * Looks along the group's row of one day, within the shift that holds the cell, for classes
 * standing too near the class there. Both tests start from GroupShiftOf and scan the earlier
 * periods before the later ones. FindAdjacentSeparatedClass judges only the nearest class on each
 * side, while CheckGroupSeparationAtSlot goes on until the needed distance is covered.
 */
#include "generator/group_separation.h"

#include "generator/shift_periods.h"
#include "generator/timetable_shape.h"
#include "generator/unit_class_queries.h"
#include "model/model.h"

namespace generator {
namespace {

// The later period starts at most 10 minutes after the earlier one ends.
bool Adjacent(int a, int b) {
  if (a > b) return Adjacent(b, a);
  return model::PeriodStartMinute(b) - model::PeriodEndMinute(a) <= kTimeGapMinutes;
}

struct GroupShift {
  const std::int16_t* dayRow;
  int period;
  ShiftBounds bounds;
};

GroupShift GroupShiftOf(int group, int cell) {
  const int periods = model::PeriodsPerDay();
  const int period = cell % periods;
  // firstAfternoonPeriod counts from 1, periods from 0: with 7, period 5 is in the first shift and
  // period 6 in the second.
  const int shift = period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0;
  return {model::GetElementTimetableRow(model::kGroups, group) + cell - period, period, ShiftBoundsOf(shift)};
}

// The nearest class on one side: free periods end the search, marked ones
// are passed over unless they are recess periods; -1 when none.
int NearestClass(const GroupShift& s, int step) {
  for (int q = s.period + step; q >= s.bounds.first && q <= s.bounds.last; q += step) {
    const int v = s.dayRow[q];
    if (v > 0) return q;
    if (v == 0 || IsRecessPeriod(q)) return -1;
  }
  return -1;
}

}  // namespace

int FindAdjacentSeparatedClass(int group, int cell, bool afterOnly) {
  const GroupShift s = GroupShiftOf(group, cell);
  const int unit = s.dayRow[s.period];
  if (unit <= 0) return -1;
  const int subject = FindSeparatedGroupSubject(unit, group);
  if (subject < 0) return -1;
  for (const int step : {-1, +1}) {
    if (afterOnly && step < 0) continue;
    const int q = NearestClass(s, step);
    if (q < 0) continue;
    const int other = s.dayRow[q];
    if (!model::AreUnitsInSameChain(other, unit) && Adjacent(q, s.period) && FindSeparatedGroupSubject(other, group) >= 0) {
      return subject;
    }
  }
  return -1;
}

int CheckGroupSeparationAtSlot(int group, int cell, bool afterOnly) {
  const GroupShift s = GroupShiftOf(group, cell);
  const int unit = s.dayRow[s.period];
  if (unit <= 0) return 0;
  const int value = GetGroupSeparationValue(unit, group);
  if (value < 2) return 0;
  const bool adjacentOnly = value == 2;
  // Values 2 and 3 both need 1, but 2 also requires the classes to follow without a pause. Value 5
  // needs 3: two free periods between give distance 2 and the answer 3, three end the loop.
  const int needed = adjacentOnly ? 1 : value - 2;
  for (const int step : {-1, +1}) {
    if (afterOnly && step < 0) continue;
    int distance = 0;
    for (int q = s.period + step; q >= s.bounds.first && q <= s.bounds.last && distance < needed; q += step) {
      const int v = s.dayRow[q];
      if (v == 0) {
        ++distance;
      } else if (v < 0) {
        if (adjacentOnly && IsRecessPeriod(q)) break;
      } else {
        if (distance == 0 && (model::AreUnitsInSameChain(v, unit) || (adjacentOnly && !Adjacent(q, s.period)))) break;
        // The other class needs only a value above 0, this one at least 2, so values 1 and 3 side
        // by side are reported only from the class with 3.
        if (GetGroupSeparationValue(v, group) > 0) return needed;
        ++distance;
      }
    }
  }
  return 0;
}

}  // namespace generator
