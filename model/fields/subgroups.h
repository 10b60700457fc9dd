#pragma once
// Subgroup slots of a group (bytes 156..163: group + 1 each, 0 empty).

namespace model {

constexpr int kSubgroupSlotCount = 8;

// Number of non-empty slots of the group.
int CountGroupSubgroups(int group);
// The first group, by number, that names the group among its subgroups; the
// number of groups when none does.
int FindGroupOfSubgroup(int group);

}  // namespace model
