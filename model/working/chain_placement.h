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
// FirstBrokenChain asked again and again while the chains, the units and
// the periods closed to them stay as they were and only cells change: it
// looks only at the units of the chains of its start, and works out a
// unit's answer again only when a cell it reads moved since the last time.
class BrokenChainWatch {
 public:
  BrokenChainWatch();
  int FirstBroken(const std::uint8_t* cells);

 private:
  static constexpr std::int8_t kUnknown = -1, kWhole = 0, kBreaks = 1;
  std::vector<int> units_;               // UnitsInChains
  std::vector<int> read_;                // per unit, the units whose cells its answer reads
  std::vector<std::size_t> starts_;      // where each unit's list starts in read_, and the end
  std::vector<std::uint8_t> cellsRead_;  // those cells, as they stood at the last answer
  std::vector<std::int8_t> answers_;
};

}  // namespace model
