#pragma once
// The runs' place-and-test step: a placement that breaks a condition the run
// must keep is taken out again at once.
#include <cstdint>

namespace generator {

// A refusal for a chain that could not be entered at all.
constexpr int kNothingEntered = 0x01;

// TryPlaceUnit: places the unit at the cell; when the low byte of the result
// is not 0 removes it again. Returns the low byte (kNothingEntered when the
// chain had a unit placed already: nothing is removed then).
int TryPlaceUnit(int unit, int cell);

}  // namespace generator
