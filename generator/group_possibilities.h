#pragma once
// The possibilities of a group: for each cell of the week, how many of the
// group's unplaced units could be put so that the group has a class there,
// with the teachers' preferences as they stand or relaxed step by step.
#include <cstdint>

namespace generator {

// Grid codes besides the counts 0..252.
constexpr std::uint8_t kPossibilityTaken = 253;
constexpr std::uint8_t kPossibilityFixed = 254;
constexpr std::uint8_t kPossibilityUnavailable = 255;
// Relaxation levels 0..5, named by strings 4474 + level ("Posibilidades ...").
constexpr int kPossibilityLevels = 6;
constexpr int kPossibilityLevelNames = 4474;
// The count record: [0] cells taken, [1] cells free, [2] unplaced units
// (at most 250), [3 + level] cells with a count of 1..252.
constexpr int kPossibilityCounts = 3 + kPossibilityLevels;

// BuildGroupSlotCodes: fills the grid (a byte per cell of the week) and the
// counts (at least level + 4 bytes) for the group at the relaxation level;
// returns the number of valid units of the group. The generator's option
// words are as they were on return, and the current unit is 0.
int BuildGroupSlotCodes(int group, std::uint8_t* grid, std::uint8_t* counts, int level);

}  // namespace generator
