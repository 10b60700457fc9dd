#pragma once
// Holes in an element's free cells: within a half day, a free cell that
// comes after a cell not free that itself came after a free cell.
namespace model {

// With after >= 0: the display position of the next element (cyclically
// after `after`) whose free cells have a hole, -1 when none. With after < 0:
// the element marks of the kind are cleared, every element with a hole gets
// the mark 2, and the number of hole cells is returned (per half day, the
// free cells from the first hole on). Periods marked "-" are passed over;
// the no-room and no-teacher element is never looked at.
int FindElementWithGapInAvailability(int after, int kind);

}  // namespace model
