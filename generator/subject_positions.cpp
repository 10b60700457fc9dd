/*
 * Checks position rules that mark cells of teachers and groups by type, looking only at the shift
 * that holds the cell. Each slot check notes whether other classes stand before or after the cell
 * and judges the type from those two flags. The shift checks repeat this for the marked cells of
 * the shift, because a change in one cell can alter the result of another.
 */
#include "generator/subject_positions.h"

#include "generator/shift_periods.h"
#include "generator/timetable_shape.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

constexpr int kAllTeacherTypes = 0x1F;
constexpr int kFreeForGroup = 6;

struct ShiftOfCell {
  int dayStart;
  int day;
  int period;
  ShiftBounds bounds;
};

ShiftOfCell CellShift(int cell) {
  const int periods = model::PeriodsPerDay();
  const int period = cell % periods;
  // The table counts the first afternoon period from 1 and periods here run from 0: a value of 8
  // puts period 7 in shift 1.
  const int shift = period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0;
  return {cell - period, cell / periods, period, ShiftBoundsOf(shift)};
}

bool UnitHasGroup(int unit) {
  bool any = false;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int) { any = true; });
  return any;
}

// "NA": the nearest usable period on the side away from the edge of the
// shift, recess periods passed over, holds a class of the teacher with a group.
bool NeighbourHoldsGroupClass(const std::int16_t* dayRow, const ShiftOfCell& s, int unit, bool forward) {
  int q = s.period;
  // The step comes before the test so that the class's own period is never taken as its neighbour;
  // a negative period ends the search.
  do {
    q = forward ? model::FindNextFreePeriod(q, s.day, 1, unit) : model::FindPreviousFreePeriod(q, s.day, unit);
  } while (q >= 0 && IsRecessPeriod(q));
  return q >= 0 && dayRow[q] > 0 && UnitHasGroup(dayRow[q]);
}

}  // namespace

int CheckTeacherSubjectPositionAtSlot(int teacher, int cell, int mask) {
  const std::uint8_t* types = model::TeacherTypeCells(teacher);
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  if (types == nullptr || row[cell] <= 0) return 0;
  const int type = types[cell];
  // Type t is tested when bit t - 1 of the mask is set, so type 3 needs mask value 4.
  if (type < 1 || type > 5 || !(mask >> (type - 1) & 1)) return 0;
  const ShiftOfCell s = CellShift(cell);
  const std::int16_t* dayRow = row + s.dayStart;
  const int unit = row[cell];
  bool before = false;
  bool after = false;
  for (int q = s.bounds.first; q <= s.bounds.last; ++q) {
    // Units of the same chain count as one block with this class, so they are neither before nor
    // after it.
    if (q == s.period || dayRow[q] <= 0 || model::AreUnitsInSameChain(dayRow[q], unit)) continue;
    (q < s.period ? before : after) = true;
  }
  // Type 1 must have nothing before it, type 2 nothing after it, type 3 must stand at an edge and
  // type 4 between other classes. Type 5 passes between classes, but at an edge needs a class with
  // a group beside it.
  switch (type) {
    case 1: return before ? 1 : 0;
    case 2: return after ? 1 : 0;
    case 3: return before && after ? 1 : 0;
    case 4: return before && after ? 0 : 1;
    default:
      // Tested first, so a class with nothing on either side looks only forward.
      if (!before) return NeighbourHoldsGroupClass(dayRow, s, unit, true) ? 0 : 1;
      if (!after) return NeighbourHoldsGroupClass(dayRow, s, unit, false) ? 0 : 1;
      return 0;
  }
}

int CheckTeacherShiftPositions(int teacher, int cell) {
  const std::uint8_t* types = model::TeacherTypeCells(teacher);
  if (types == nullptr) return 0;
  const ShiftOfCell s = CellShift(cell);
  for (int q = s.bounds.first; q <= s.bounds.last; ++q) {
    if (types[s.dayStart + q] != 0 && CheckTeacherSubjectPositionAtSlot(teacher, s.dayStart + q, kAllTeacherTypes)) return 1;
  }
  return 0;
}

int CheckGroupSubjectPositionAtSlot(int group, int cell) {
  const std::uint8_t* types = model::GroupType6Cells(group);
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  if (types == nullptr || types[cell] != kFreeForGroup) return 0;
  const ShiftOfCell s = CellShift(cell);
  bool before = false;
  bool after = false;
  for (int q = s.bounds.first; q <= s.bounds.last; ++q) {
    const int at = s.dayStart + q;
    // Other cells of this type do not count as classes, so several may stand together at an edge.
    // With periods 0 and 1 of the type and classes from 2 on, both pass; with a class at 0 and
    // another at 2, period 1 fails.
    if (q == s.period || row[at] <= 0 || types[at] == kFreeForGroup) continue;
    (q < s.period ? before : after) = true;
  }
  return before && after ? 1 : 0;
}

int CheckGroupShiftPositions(int group, int cell) {
  const std::uint8_t* types = model::GroupType6Cells(group);
  if (types == nullptr) return 0;
  const ShiftOfCell s = CellShift(cell);
  for (int q = s.bounds.first; q <= s.bounds.last; ++q) {
    if (types[s.dayStart + q] == kFreeForGroup && CheckGroupSubjectPositionAtSlot(group, s.dayStart + q)) return 1;
  }
  return 0;
}

}  // namespace generator
