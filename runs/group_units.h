#pragma once
// What the choice of a group reads of every group's units: the valid units
// of each group and the teachers of its classes. Both come from the units'
// lists of entries alone, which placing units leaves as they are, so they
// are built once and kept while those lists stand as they stood.
#include <memory>
#include <vector>

namespace runs {

struct GroupUnits {
  std::vector<std::vector<int>> units;     // per group: its valid units, in unit order
  std::vector<std::vector<int>> teachers;  // per group: the teachers of its units' classes with it, in teacher order
};

// The lists as the units' entries give them now (a holder keeps its lists
// even when a later change of the entries builds new ones).
std::shared_ptr<const GroupUnits> UnitsOfGroups();

}  // namespace runs
