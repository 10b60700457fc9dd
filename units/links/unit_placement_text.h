#pragma once
// The placement of a unit as the unit lines of the units window write it.
#include <string>

namespace units {

// "2 3(3) " for the third period (label '3') of the second day: the day and
// the period counted from 1, the period's label in parentheses and a blank;
// "0 0 " for a unit not placed.
std::string FormatUnitPlacementText(int unit);

}  // namespace units
