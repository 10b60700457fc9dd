#pragma once
// Positions in the units list and the elements the list last pointed at.
#include <array>

namespace model {

// The first position of the units list holding the number, by a linear
// walk; -1 when it is not listed.
int FindInSelectionListLinear(int number);
// The position of the number in the units list; a number not listed gives
// the count of listed numbers below it, at most count - 1 (0 for an empty
// list). The list may be sorted by any key, so the number is looked for
// before it is placed by value.
int FindInSelectionClamped(int number);

// The element of each kind (0 to 3) that the units list's cursor last stood
// on, -1 for none.
std::array<int, 4>& RememberedElements();
// Each remembered element that still exists becomes its kind's preset
// choice in the model's header, as a display position.
void SyncElementDisplayPositions();

}  // namespace model
