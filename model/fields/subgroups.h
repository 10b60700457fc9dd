#pragma once
// Subgroup slots of a group (bytes 156..163: group + 1 each, 0 empty).

namespace model {

constexpr int kSubgroupSlotCount = 8;

// Number of non-empty slots of the group.
int CountGroupSubgroups(int group);
// The group in the subgroup slot (0..7) of the group; -1 for an empty slot
// or one that names no group.
int SubgroupInSlot(int group, int slot);
// The first group, by number, that names the group among its subgroups; the
// number of groups when none does.
int FindGroupOfSubgroup(int group);
// For an owner with at most seven subgroups that is no group's subgroup:
// every group, in display order, other than the owner and without
// subgroups of its own, whose complementary ring holds the owner becomes
// one of the owner's subgroups in its first free slot (unless it already
// is one or no slot is free). False when the owner may not take them.
bool MakeComplementarySubgroups(int owner);

}  // namespace model
