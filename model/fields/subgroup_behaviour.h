#pragma once
// Groups that behave as subgroups of another in the units, and the teachers
// who teach no real group.
#include <cstdint>

namespace model {

// 1 when every unit of the group also holds another group, and some such
// group that is neither fictitious nor multiple occurs in more units.
int CheckSubgroupsOfGroup(int group);

// The byte of a teacher who teaches no real group.
constexpr std::uint8_t kTeacherWithoutGroupUnits = 128;
// One byte per teacher: 0 for teacher 0 and for every teacher with an entry
// in a valid unit that has a real (neither multiple nor fictitious) group and
// is not marked as a unit without groups; kTeacherWithoutGroupUnits otherwise.
void MarkTeachersWithoutGroupUnits(std::uint8_t* teachers);

}  // namespace model
