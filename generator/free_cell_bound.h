#pragma once
// A quick bound on the possible-cell evaluation: whether a unit can have a
// free cell at all (code 0), read only from what settles a cell before the
// costly tests: the cell being its own or closed, the day codes of its
// chain, and the rows of the elements of its own entries.
#include <cstdint>
#include <vector>

namespace generator {

constexpr int kBoundDoesNotApply = -1;

// The cells of the week where EvaluatePossibleSlots (unit, currentCell,
// options) would surely find the unit not free, for the reasons given below
// NoCellCanBeFree: 1 in `settled` for each of them, 0 for the others.
// Returns the number of cells left open, or kBoundDoesNotApply (settled
// then says nothing) in the selected-cells form or while the evaluation may
// remove teacher marks.
int SettleCells(int unit, int currentCell, int options, std::vector<std::uint8_t>& settled);

// True when EvaluatePossibleSlots (unit, currentCell, options, over the
// whole week) would surely find no free cell: every cell is the unit's own
// cell, closed, closed by the day codes, marked in the row of one of its
// groups or plain rooms (of no ring and no extra rows), or held by another
// class in the row of one of its teachers, plain rooms, ordinary groups or
// their related ordinary groups. False proves nothing. The test draws no
// random number and leaves the timetable as it stands.
bool NoCellCanBeFree(int unit, int currentCell, int options);

}  // namespace generator
