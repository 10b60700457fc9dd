#pragma once
// Links between units in the model: two units made incompatible or split
// (a relation word in each unit's relation record, kept in ascending order),
// the link removed again, the split days of a chain and the R mark
// ("Alt-Esc-Dis por asignaturas(R)") of a unit with its related units.
#include <vector>

#include "model/lists/unit_chain_edits.h"

namespace units {

using model::SetUnitRMark;
using model::UnlinkUnitPair;

constexpr int kIncompatibleLink = 0;
constexpr int kSplitLink = 0x8000;

// Links the two units with the kind bit (incompatible or split). 1 linked;
// 0 nothing done (the same unit, already linked or split, or "Demasiadas
// incompatibilidades" when a record holds 255 relation words, or both units
// fixed on one day and the user kept them unlinked); -1 no memory or
// cancelled. Two incompatible units placed on one day cannot stay: the chain
// of the first one without fix code leaves its cells; when both are fixed
// the user chooses which one (UniFijIncomp).
int LinkUnitPair(int a, int b, int kind);
// Every two of the units made incompatible, the first with each later one,
// after room for their relation words is reserved; false when a link
// failed for want of memory or was cancelled.
bool LinkUnitsMutually(const std::vector<int>& units);
// Removes the links of that kind (split or incompatible) between the two
// units' chains, pair by pair on the chain members that hold them.
void UnlinkThroughChains(int a, int b, bool split);
// The split-days value (0-3) of the unit.
int UnitSplitDays(int unit);
// Writes the split-days value (0-3) into every unit of a split unit's chain
// and of the chains split with its members, so that both sides of every
// split keep one value; the units whose value changes are marked changed.
// Nothing for a unit that is not split.
void SetChainSplitDays(int unit, int value);

}  // namespace units
