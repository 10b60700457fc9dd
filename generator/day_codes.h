#pragma once
// The day codes of a unit from its relations to units already placed.
#include <array>
#include <cstdint>

namespace generator {

// DayDistributionCodes: clears the eight day codes, then a day holding a
// placed unit related to the unit's chain gets 0x40 when that unit is kept
// and 0x01 (displaceable) otherwise.
void DayDistributionCodes(int unit, std::array<std::uint8_t, 8>& dayCodes);

}  // namespace generator
