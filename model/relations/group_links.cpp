/*
 * Decides whether two groups are related, from their records or by deduction from the units. The
 * deduction starts with every group as a companion of both and strikes out those missing from a
 * valid unit of either. One declared link between the companions left on each side is enough.
 */
#include "model/relations/group_links.h"

#include <cstdint>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"

namespace model {
namespace {

constexpr std::uint8_t kAccompaniesA = 1;
constexpr std::uint8_t kAccompaniesB = 2;

// One byte per ordinary group: 1 when the unit holds it.
std::vector<std::uint8_t> GroupsOfUnit(int unit, int groupCount) {
  std::vector<std::uint8_t> present(static_cast<std::size_t>(groupCount), 0);
  ForEachUnitGroup(unit, [&](ConstWords, int group) {
    if (group >= 0 && group < groupCount) present[static_cast<std::size_t>(group)] = 1;
  });
  return present;
}

}  // namespace

int GroupDeclaresLink(int a, int b) {
  const ConstRecord record = GroupRecord(a);
  for (int i = 0; i < kGroupJoinedSlots; ++i) {
    if (GroupJoinedPlusOne(record, i) == b + 1) return 1;
  }
  return 0;
}

int GroupsLinkedByUnits(int a, int b) {
  if (a == b) return 0;
  if (GroupDeclaresLink(a, b)) return 1;
  const int groupCount = ElementCountOfKind(kGroups);
  if (a < 0 || b < 0 || a >= groupCount || b >= groupCount) return 0;
  // Starting with both marks means that if a has no valid unit, every group stays its companion.
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(groupCount), kAccompaniesA | kAccompaniesB);
  for (int u = 1; u <= UnitCount(); ++u) {
    if (IsUnitInvalid(u)) continue;
    const std::vector<std::uint8_t> present = GroupsOfUnit(u, groupCount);
    const bool hasA = present[static_cast<std::size_t>(a)] != 0;
    const bool hasB = present[static_cast<std::size_t>(b)] != 0;
    // Cancels only the deduction; a link that a declares itself was accepted above.
    if (hasA && hasB) return 0;
    if (!hasA && !hasB) continue;
    // Exactly one of the two is present here. If the units of a hold a, c, d and a, c, then d
    // loses its mark and a and c keep theirs.
    const std::uint8_t cleared = hasA ? kAccompaniesA : kAccompaniesB;
    for (int g = 0; g < groupCount; ++g) {
      if (!present[static_cast<std::size_t>(g)]) marks[static_cast<std::size_t>(g)] &= ~cleared;
    }
  }
  for (int i = 0; i < groupCount; ++i) {
    if (!(marks[static_cast<std::size_t>(i)] & kAccompaniesA)) continue;
    for (int j = 0; j < groupCount; ++j) {
      // Only the record of i is consulted, so swapping a and b can change the answer.
      if (j != i && (marks[static_cast<std::size_t>(j)] & kAccompaniesB) && GroupDeclaresLink(i, j)) return 1;
    }
  }
  return 0;
}

}  // namespace model
