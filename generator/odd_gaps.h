#pragma once
// The free periods a chain leaves beside it in an element's row, against
// the element's remaining allowances of single free periods and of free runs
// unfit for longer classes.
namespace generator {

// Free periods of the element's half day right before / right after the cell.
int CountFreeRunBefore(int kind, int element, int cell);
int CountFreeRunAfter(int kind, int element, int cell);
// 1 when a chain of `length` units from the first to the last cell would pass
// either allowance of the element, else 0.
int BreaksOddGapLimits(int kind, int element, int firstCell, int lastCell, int length);

}  // namespace generator
