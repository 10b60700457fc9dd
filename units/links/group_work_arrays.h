#pragma once
// The units of each group, which the group trials, the pre-run preparation
// and the unit reviews walk, and the classes of units that several groups
// share.
#include <cstdint>
#include <span>
#include <vector>

namespace units {

// Per group (0 to groups - 1) the valid units that attend it, in unit
// order, each once.
using GroupUnitLists = std::vector<std::vector<int>>;
// With a filter (one byte per unit, index = unit number), the units whose
// byte is 0 are left out.
GroupUnitLists BuildGroupWorkArrays(std::span<const std::uint8_t> filter = {});

// The unit's group set: its ordinary groups attended by 1 to 252 units,
// ascending.
std::vector<int> ClassGroupSet(const GroupUnitLists& lists, int unit);

// The classes of units shared by several groups. The group set of a unit is
// its ordinary groups attended by 1 to 252 units. Per unit (index 0 unused):
// the unit itself when it leads a class (a set of at least two groups), the
// leader whose set equals its own, 0 for a set of fewer than two groups, -1
// for a unit that no leader took. The number of leaders; `largest` gets the
// largest group set of a leader.
int FindCommonUnitClasses(const GroupUnitLists& lists, std::vector<int>& leaders, int& largest);

}  // namespace units
