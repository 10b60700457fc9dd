/*
 * Scans units to tell whether a group behaves as a subgroup of a more frequent one, and which
 * teachers have no real group. Both functions work on arrays with one byte per element, indexed by
 * element number, and keep nothing between calls.
 */
#include "model/fields/subgroup_behaviour.h"

#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/relations_multiple.h"

namespace model {
namespace {

constexpr int kUnitWithoutGroupsFlag = 0x04;  // high byte of the relation record's first word

}  // namespace

int CheckSubgroupsOfGroup(int group) {
  const int groups = ElementCountOfKind(kGroups);
  if (group < 0 || group >= groups) return 0;
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(groups), 0);
  if (CountGroupsInAllUnitsOf(group, counts.data()) == 0) return 0;
  for (int g = 0; g < groups; ++g) {
    // The comparison is strict: with 5 units for the group, another group found in 5 does not
    // qualify, one found in 6 does.
    if (g != group && IsRealGroup(g) && counts[static_cast<std::size_t>(g)] > counts[static_cast<std::size_t>(group)]) {
      return 1;
    }
  }
  return 0;
}

void MarkTeachersWithoutGroupUnits(std::uint8_t* teachers) {
  const int count = ElementCountOfKind(kTeachers);
  // Every teacher starts marked and the unit walk only clears marks, so the caller's array needs
  // one byte per teacher.
  for (int t = 0; t < count; ++t) teachers[t] = kTeacherWithoutGroupUnits;
  if (count > 0) teachers[0] = 0;
  for (int u = 1; u <= UnitCount(); ++u) {
    // The shift brings the high byte down, so the flag is 0x0400 in the whole word.
    if (IsUnitInvalid(u) != 0 || ((WordAt(UnitRelationRecordAt(u), 0) >> 8) & kUnitWithoutGroupsFlag) != 0) continue;
    bool realGroup = false;
    ForEachUnitGroup(u, [&](ConstWords, int g) { realGroup = realGroup || IsRealGroup(g); });
    if (!realGroup) continue;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.teacher < count && IsFictitiousElement(kTeachers, e.teacher) == 0) teachers[e.teacher] = 0;
    });
  }
}

}  // namespace model
