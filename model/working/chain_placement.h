#pragma once
// Whether the units of a chain ("Seguidas") stand whole in a table of cells:
// all unplaced, or the leader placed and each next member in the next usable
// period of the leader's day; the check the timetable load makes of the
// stored placements (FindChainPlacementError), for the cells a run holds.
#include <cstdint>

namespace model {

// The first unit whose chain the cells (indexed by unit, kNoCell unplaced)
// break; 0 when every chain stands whole.
int FirstBrokenChain(const std::uint8_t* cells);

}  // namespace model
