#pragma once
// Whether the units of a chain ("Seguidas") stand whole in a table of cells:
// all unplaced, or the leader placed and each next member in the next usable
// period of the leader's day; the check the timetable load makes of the
// stored placements (FindChainPlacementError), for the cells a run holds.
#include <cstdint>
#include <vector>

namespace model {

// The first unit whose chain the cells (indexed by unit, kNoCell unplaced)
// break; 0 when every chain stands whole.
int FirstBrokenChain(const std::uint8_t* cells);
// The valid units that belong to a chain, in ascending order.
std::vector<int> UnitsInChains();
// FirstBrokenChain looking only at the given units (ascending): the same
// answer, for the list UnitsInChains gave while the chains stay as they were.
int FirstBrokenChainAmong(const std::uint8_t* cells, const std::vector<int>& units);

}  // namespace model
