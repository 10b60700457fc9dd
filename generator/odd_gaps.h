#pragma once
// The free periods a chain leaves beside it in an element's row (counted by
// the model's free-run walks), against the element's remaining allowances of
// single free periods and of free runs unfit for longer classes. Placing a
// chain spends the allowances, removing it gives them back.
#include <cstdint>

namespace generator {

// What a chain of `length` units from the first to the last cell costs the
// element: single free periods beside it, and odd free runs (0 or 2).
struct HoleCosts {
  int singles;
  int odd;
};
HoleCosts CountHoleCosts(int kind, int element, int firstCell, int lastCell, int length);

// 1 when a chain of `length` units from the first to the last cell would pass
// either allowance of the element, else 0.
int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length);
// ConsumeHoleAllowance: spends the chain's costs; an allowance that falls below
// 0 gives bit 19 (singles) or bit 20 (odd runs) with bit 0, the element
// recorded for the bit. ReturnHoleAllowance gives the costs back.
std::uint32_t ConsumeHoleAllowance(int kind, int element, int firstCell, int lastCell, int length);
void ReturnHoleAllowance(int kind, int element, int firstCell, int lastCell, int length);

}  // namespace generator
