#pragma once
// A period's start and end minute as the 16-bit words the period tables keep.
#include <cstdint>

#include "model/relations/multiple_rooms_periods.h"

namespace model {

inline std::uint16_t PeriodStartWord(int period) { return static_cast<std::uint16_t>(PeriodStartMinute(period)); }
inline std::uint16_t PeriodEndWord(int period) { return static_cast<std::uint16_t>(PeriodEndMinute(period)); }

}  // namespace model
