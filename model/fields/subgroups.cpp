/*
 * Reads and fills the eight subgroup slots inside a group's record. A slot stores the group number
 * plus one, so that zero can mean empty; the lookups undo that offset. MakeComplementarySubgroups
 * uses the two counting and searching functions as its guards, then writes straight into the
 * owner's record.
 */
#include "model/fields/subgroups.h"

#include <cstdint>

#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_counts.h"
#include "model/relations/relations.h"

namespace model {
namespace {

constexpr int kFirstSubgroupSlot = 156;

// The starting group counts as a member. The step limit ends the walk even when the links loop
// without coming back to the start.
bool InComplementaryRing(int group, int member) {
  int g = group;
  for (int step = 0; step < Groups(); ++step) {
    if (g == member) return true;
    g = NextComplementaryGroup(g);
    if (g == group || g < 0 || g >= Groups()) return false;
  }
  return false;
}

}  // namespace

int CountGroupSubgroups(int group) {
  if (group < 0 || group >= ElementCountOfKind(kGroups)) return 0;
  const ConstRecord r = GroupRecord(group);
  int count = 0;
  for (int i = 0; i < kSubgroupSlotCount; ++i) count += r[kFirstSubgroupSlot + i] != 0 ? 1 : 0;
  return count;
}

int SubgroupInSlot(int group, int slot) {
  if (group < 0 || group >= ElementCountOfKind(kGroups) || slot < 0 || slot >= kSubgroupSlotCount) return -1;
  const int stored = GroupRecord(group)[kFirstSubgroupSlot + slot];
  // A stored 5 gives group 4; a number beyond the last group is treated like an empty slot.
  return stored > 0 && stored <= ElementCountOfKind(kGroups) ? stored - 1 : -1;
}

int FindGroupOfSubgroup(int group) {
  const int groups = ElementCountOfKind(kGroups);
  for (int g = 0; g < groups; ++g) {
    const ConstRecord r = GroupRecord(g);
    for (int i = 0; i < kSubgroupSlotCount; ++i) {
      if (r[kFirstSubgroupSlot + i] == group + 1) return g;
    }
  }
  return groups;
}

bool MakeComplementarySubgroups(int owner) {
  // Together with the subgroup test in the loop, this keeps nesting one level deep.
  if (CountGroupSubgroups(owner) >= kSubgroupSlotCount || FindGroupOfSubgroup(owner) < Groups()) return false;
  const Record slots = GroupRecord(owner) + kFirstSubgroupSlot;
  for (int row = 0; row < Groups(); ++row) {
    const int g = ElementAtOrderPosition(kGroups, row);
    if (g == owner || CountGroupSubgroups(g) > 0 || !InComplementaryRing(g, owner)) continue;
    int free = -1;
    bool already = false;
    // The scan goes on past the first free slot because the group may sit in a later one: with
    // slots 0, 7 and g = 6, slot 0 is free but nothing is written.
    for (int slot = 0; slot < kSubgroupSlotCount; ++slot) {
      already = already || slots[slot] == g + 1;
      if (free < 0 && slots[slot] == 0) free = slot;
    }
    if (!already && free >= 0) slots[free] = static_cast<std::uint8_t>(g + 1);
  }
  return true;
}

}  // namespace model
