#pragma once
// The unit flags of the trial's findings and the unit choice, and the mark
// they leave in the units: each flag byte (indexed from 1) has bit 0 when
// the unit is in question and bit 1 when it is in the set found or chosen.
#include <cstdint>
#include <vector>

namespace setup {

constexpr std::uint8_t kConflictFlagged = 0x01;
constexpr std::uint8_t kConflictInSet = 0x02;

// Sets the mark bit of the placement word of every unit whose flag has bit
// 1, clears it for the others, and marks the data changed.
void StoreUnitMarkBits(const std::vector<std::uint8_t>& flags);

}  // namespace setup
