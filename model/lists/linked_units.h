#pragma once
// The class of a unit: the unit's chain and the chains of the units it is
// incompatible with, all mutually incompatible, as the format commands and
// the unit criteria read it.
#include <vector>

namespace model {

constexpr int kClassNotWellFormed = 0x20;

// The leading units of the class's chains, the unit first. 0 when the class
// is well formed; kClassNotWellFormed when a chain has a split link, when a
// related unit is not related to every chain collected or is a split unit,
// or when the class has more chains than days.
int CollectLinkedUnits(int unit, std::vector<int>& chains);
// The number of chains of the class (at most 8), 0 when it is not well formed.
int CountLinkedUnits(int unit);

}  // namespace model
