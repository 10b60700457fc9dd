#pragma once
// The prompt of a two-unit operation of the units window while it waits for
// its second unit.
#include <string>

namespace model {

// Operations: 0 make incompatible, 1 make consecutive, 2 make split,
// 3 remove an incompatibility, 4 remove a split, 5 join, 6 move or copy an
// element.
constexpr int kPickMoveElement = 6;

// The prompt (string 4758 + operation), then the unit's number for
// operations 0-5, or for 6 the first five characters of the moved element's
// code text. Empty for an unknown operation.
std::string PickPromptText(int operation, int unit, int elementKind, int element);

}  // namespace model
