/*
 * Makes the partner bytes of the groups mutual by clearing one-sided entries, never by adding the
 * missing side. All groups are repaired before a message appears, so each kind of fault is
 * reported once. The multiple-group check comes last and sees repaired records.
 */
#include "model/relations/group_partners.h"

#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/relations/relations_multiple.h"
#include "services/message_boxes.h"

namespace model {
namespace {

bool NamesDisjoint(int group, int partner) {
  for (int slot = 0; slot < kGroupJoinedSlots; ++slot) {
    if (GroupJoinedPlusOne(GroupRecord(group), slot) == partner + 1) return true;
  }
  return false;
}

// Byte 150 of the group; true when it was repaired.
bool RepairLinkedGroup(int group, int groups) {
  const Record r = GroupRecord(group);
  // The byte holds the partner's number plus 1, so 0 becomes -1, no partner.
  const int partner = GroupPartnerPlusOne(r) - 1;
  if (partner < 0) return false;
  if (partner >= groups || partner == group) {
    SetGroupPartnerPlusOne(r, 0);
    return true;
  }
  if (GroupPartnerPlusOne(GroupRecord(partner)) == group + 1) return false;
  SetGroupPartnerPlusOne(r, 0);
  // The partner's byte goes too, even if it names a third group, which then fails its own check.
  SetGroupPartnerPlusOne(GroupRecord(partner), 0);
  return true;
}

bool RepairDisjointGroups(int group, int groups) {
  const Record r = GroupRecord(group);
  bool repaired = false;
  for (int slot = 0; slot < kGroupJoinedSlots; ++slot) {
    const int partner = GroupJoinedPlusOne(r, slot) - 1;
    if (partner < 0) continue;
    // The range test must precede NamesDisjoint, which reads the partner's record.
    if (partner >= groups || partner == group || !NamesDisjoint(partner, group)) {
      r[152 + slot] = 0;
      repaired = true;
    }
  }
  return repaired;
}

}  // namespace

void CheckGroupPartnerBytes(bool withMultipleWarning) {
  const int groups = ElementCountOfKind(kGroups);
  bool linkedFault = false;
  bool disjointFault = false;
  for (int g = 0; g < groups; ++g) {
    // The repair stands left of || so that it still runs for groups after the first fault.
    linkedFault = RepairLinkedGroup(g, groups) || linkedFault;
    disjointFault = RepairDisjointGroups(g, groups) || disjointFault;
  }
  if (linkedFault) services::ShowErrorById(kLinkedGroupsRepairedMessage);
  if (disjointFault) services::ShowErrorById(kDisjointGroupsRepairedMessage);
  if (!withMultipleWarning) return;
  for (int g = 0; g < groups; ++g) CheckDisjointMultipleGroup(g);
}

}  // namespace model
