#pragma once
// The walk over the units of a unit chain: from the unit, following the
// chain links until they lead back to it, bounded by the longest chain.
#include "model/lists/entry_lists.h"
#include "model/lists/unit_relations.h"

namespace generator {

// Calls visit(member) for each unit of the unit's chain, the unit first.
template <typename Visit>
void ForEachChainUnit(int unit, Visit visit) {
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    visit(member);
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
}

}  // namespace generator
