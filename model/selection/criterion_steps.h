#pragma once
// The keypad's "+" and "-" on a selection: the values of its criteria turn
// like the wheels of an odometer, the last criterion first; a step that
// wraps round carries to the criterion before it.
#include <cstdint>

namespace model {

// Steps the last used criterion of the 52-byte state in the direction
// ('+' or '-'), carrying towards slot 0; a criterion with code 63 is never
// stepped and stops it. Returns the number of criteria stepped; carriedOut
// tells whether the first criterion wrapped round as well.
int StepCriterionValue(int direction, std::uint8_t* state, bool* carriedOut = nullptr);

// An element criterion value (the element in bits 0-15, the second element
// plus 1 in bits 16-31, 0 without one): the second element, or without one
// the first, moves to the next (previous) element in display order; a wrap
// of the second moves the first as well. `wrapped` tells whether the first
// wrapped round.
std::uint32_t StepElementCriterionValue(std::uint32_t value, int kind, int direction, bool& wrapped);

}  // namespace model
