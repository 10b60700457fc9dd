#pragma once
// The members of a unit's chain and the relation words of a unit, as lists.
#include <vector>

namespace model {

// The relation words of a unit, as stored (bit 15 = split relation).
std::vector<int> RelationWords(int unit);
// Members of a unit's chain, the unit first.
std::vector<int> ChainMembers(int unit);

}  // namespace model
