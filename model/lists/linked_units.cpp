/*
 * Gathers one unit for each chain that can be reached from a unit through relation words, and
 * counts these chains. Chains found are appended to the list being walked, so their own relations
 * are followed in turn. The first broken rule ends the search and leaves the list partly filled,
 * so callers must look at the result before using it.
 */
#include "model/lists/linked_units.h"

#include <algorithm>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_relations.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr std::size_t kCountedChains = 8;

bool InCollectedChain(const std::vector<int>& chains, int unit) {
  return std::any_of(chains.begin(), chains.end(), [&](int c) { return c == unit || AreUnitsInSameChain(c, unit) != 0; });
}

}  // namespace

int CollectLinkedUnits(int unit, std::vector<int>& chains) {
  chains.clear();
  if (!IsValidUnit(unit)) return kClassNotWellFormed;
  chains.push_back(unit);
  // Indexed because the loop body appends to the vector, which would invalidate iterators.
  for (std::size_t i = 0; i < chains.size(); ++i) {
    for (int member : ChainMembers(chains[i])) {
      for (int word : RelationWords(member)) {
        if ((word & kSplitRelation) != 0) return kClassNotWellFormed;
        const int related = word & 0x7FFF;
        if (!IsValidUnit(related) || InCollectedChain(chains, related)) continue;
        for (int collected : chains) {
          if (AreUnitsRelatedThroughChains(collected, related) == 0) return kClassNotWellFormed;
        }
        if (GetUnitRelationKind(related, 0) != 0) return kClassNotWellFormed;
        chains.push_back(related);
        // With 5 days, the sixth chain ends the search.
        if (static_cast<int>(chains.size()) > DayCount()) return kClassNotWellFormed;
      }
    }
  }
  return 0;
}

int CountLinkedUnits(int unit) {
  std::vector<int> chains;
  if (CollectLinkedUnits(unit, chains) != 0) return 0;
  return static_cast<int>(std::min(chains.size(), kCountedChains));
}

}  // namespace model
