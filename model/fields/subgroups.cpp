#include "model/fields/subgroups.h"

#include "model/records/element_kind.h"
#include "model/records/elements.h"

namespace model {
namespace {

constexpr int kFirstSlot = 156;

}  // namespace

int CountGroupSubgroups(int group) {
  if (group < 0 || group >= ElementCountOfKind(kGroups)) return 0;
  const ConstRecord r = GroupRecord(group);
  int count = 0;
  for (int i = 0; i < kSubgroupSlotCount; ++i) count += r[kFirstSlot + i] != 0 ? 1 : 0;
  return count;
}

int FindGroupOfSubgroup(int group) {
  const int groups = ElementCountOfKind(kGroups);
  for (int g = 0; g < groups; ++g) {
    const ConstRecord r = GroupRecord(g);
    for (int i = 0; i < kSubgroupSlotCount; ++i) {
      if (r[kFirstSlot + i] == group + 1) return g;
    }
  }
  return groups;
}

}  // namespace model
