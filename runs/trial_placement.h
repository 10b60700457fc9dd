#pragma once
// Trial placements: a small set of units (a cluster of related units, the
// units of a few elements) placed on a week that holds only the fixed units,
// to learn whether that set alone can be placed at all.
#include <cstdint>

namespace runs {

// The set to place: one byte per unit indexed from 1; 1 marks the leading
// unit of a chain to place, any other value leaves the unit out.
constexpr std::uint8_t kTrialSetMember = 1;

// Places the unit with its chain, trying harder than a plain placement:
// every member from the leading unit in a random possible cell, by the
// placing of one unit, and last after moving one placed unit out of the
// way. 1 when the unit stands in a cell on return, else 0.
int TrialPlaceUnitChain(int unit);

// Places every marked unit, the hardest first (one without a possible cell
// at that moment); when one fails, the whole set starts again from
// snapshot 0, at most eight attempts. 0 when all were placed, else the
// leading unit that failed in the last attempt (the working timetable then
// holds what that attempt placed).
int TrialPlaceMarkedUnits(const std::uint8_t* set);

}  // namespace runs
