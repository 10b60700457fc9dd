#include "generator/group_session_distance.h"

#include <algorithm>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/record_layout.h"
#include "generator/shift_periods.h"
#include "generator/teacher_free_bands.h"
#include "generator/teacher_group_distances.h"
#include "generator/timetable_shape.h"
#include "generator/unit_class_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace generator {
namespace {

// The groups of the teacher's class in the unit: the groups of its entry, or
// of the first entry after it that lists groups.
std::vector<int> ClassGroupsOf(int unit, int teacher) {
  std::vector<int> groups;
  bool wanted = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& x) {
    wanted = wanted || x.teacher == teacher;
    if (!wanted || !groups.empty()) return;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { groups.push_back(g); });
  });
  return groups;
}

// One side of the walk from the period (step +1 forward, -1 backward) while
// the distance is below `reach`: found(distance, teachers of the group in
// the other class) for each class of the teacher with the group in another
// unit, not related to this one; true as soon as found answers true.
template <typename Found>
bool WalkSide(int teacher, int group, int unit, int cell, int step, int reach, Found found) {
  const int periods = model::PeriodsPerDay();
  const int period = cell % periods;
  const int dayStart = cell - period;
  const ShiftBounds bounds = ShiftBoundsOf(period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0);
  const std::int16_t* groupRow = model::GetElementTimetableRow(model::kGroups, group) + dayStart;
  const std::int16_t* teacherRow = model::GetElementTimetableRow(model::kTeachers, teacher) + dayStart;
  int distance = 0;
  for (int q = period + step; q >= bounds.first && q <= bounds.last && distance < reach; q += step) {
    const int v = groupRow[q];
    if (v < 0) {
      if (distance == 0 && model::Parameters()[model::kPeriodLabel2Offset + q] == '-') distance = 1;
      continue;
    }
    if (distance == 0 && IsTimeGapBetween(period, q)) distance = 1;
    if (v > 0 && teacherRow[q] == v && !model::AreUnitsInSameChain(v, unit) && model::GetUnitRelationKind(v, unit) == 0) {
      const int theirs = CountTeachersSharingGroup(teacher, group, v);
      if (theirs > 0 && found(distance, theirs)) return true;
    }
    distance = distance < 2 ? 2 : distance + 1;
  }
  return false;
}

bool SideBreaks(int teacher, int group, int unit, int own, int cell, int step, int low, int high) {
  return WalkSide(teacher, group, unit, cell, step, std::max(low, high),
                  [&](int distance, int theirs) { return distance < (own == 1 && theirs == 1 ? low : high); });
}

// The groups whose distances count: ordinary groups without bit 7 of byte 145.
bool IsDistanceGroup(int group) {
  return group >= 0 && group < model::ElementCountOfKind(model::kGroups) && GroupFirstExtraRow(group) == 0 &&
         (model::GroupRecord(group)[kGroupConditionByte] & 0x80) == 0;
}

}  // namespace

int CheckTeacherGroupDistanceAtSlot(int teacher, int cell, bool afterOnly) {
  const int limits = GetDistClassesGroupSessionLimit(teacher);
  if (limits == 0) return 0;
  const int unit = model::GetElementTimetableRow(model::kTeachers, teacher)[cell];
  if (unit <= 0) return 0;
  for (const int g : ClassGroupsOf(unit, teacher)) {
    if (!IsDistanceGroup(g)) continue;
    const int own = CountTeachersSharingGroup(teacher, g, unit);
    if ((!afterOnly && SideBreaks(teacher, g, unit, own, cell, -1, limits & 15, limits >> 4)) ||
        SideBreaks(teacher, g, unit, own, cell, +1, limits & 15, limits >> 4)) {
      return 1;
    }
  }
  return 0;
}

int EvalDistClassesGroupSession(int teacher) {
  int alone = kNoDistance;
  int shared = kNoDistance;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    const int unit = row[cell];
    if (unit <= 0) continue;
    for (const int g : ClassGroupsOf(unit, teacher)) {
      if (!IsDistanceGroup(g)) continue;
      const int own = CountTeachersSharingGroup(teacher, g, unit);
      WalkSide(teacher, g, unit, cell, +1, kNoDistance, [&](int distance, int theirs) {
        int& smallest = own == 1 && theirs == 1 ? alone : shared;
        smallest = std::min(smallest, distance);
        return false;
      });
    }
  }
  return shared << 4 | alone;
}

}  // namespace generator
