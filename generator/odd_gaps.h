#pragma once
// The free periods a chain leaves beside it in an element's row (counted by
// the model's free-run walks), against the element's remaining allowances of
// single free periods and of free runs unfit for longer classes.
namespace generator {

// 1 when a chain of `length` units from the first to the last cell would pass
// either allowance of the element, else 0.
int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length);

}  // namespace generator
