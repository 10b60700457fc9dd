/*
 * Recognises conditioning groups afresh on each call by comparing group and teacher records, so
 * there is no list to keep in step.
 */
#include "model/relations/conditioning_groups.h"

#include <cstring>

#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"

namespace model {
namespace {

// The teacher a conditioning group is named after: the first teacher from 1
// with its abbreviation; -1 for any other group.
int ConditionedTeacher(int group) {
  if (IsFictitiousElement(kGroups, group) == 0) return -1;
  const ConstRecord g = GroupRecord(group);
  if (GroupHasTutor(g)) return -1;
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    if (std::memcmp(Abbreviation(TeacherRecord(t)), Abbreviation(g), kAbbreviationLength) == 0) return t;
  }
  return -1;
}

}  // namespace

// For a full walk, start with -1 and pass each result back until it equals the group count.
// *teacher is written only on a hit.
int NextConditioningGroup(int group, int* teacher) {
  const int groups = ElementCountOfKind(kGroups);
  for (int g = group < 0 ? 0 : group + 1; g < groups; ++g) {
    const int t = ConditionedTeacher(g);
    if (t < 0) continue;
    if (teacher != nullptr) *teacher = t;
    return g;
  }
  return groups;
}

int FindConditioningGroup(int teacher) {
  for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
    // If two teachers share an abbreviation, the group belongs to the first and the later one gets
    // -1.
    if (ConditionedTeacher(g) == teacher) return g;
  }
  return -1;
}

}  // namespace model
