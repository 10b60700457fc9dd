#pragma once
// A quick bound on the possible-cell evaluation: whether a unit can have a
// free cell at all (code 0), read only from what settles a cell before the
// costly tests: the cell being its own or closed, the day codes of its
// chain, and the rows of the elements of its own entries.
namespace generator {

// True when EvaluatePossibleSlots (unit, currentCell, options, over the
// whole week) would surely find no free cell: every cell is the unit's own
// cell, closed, closed by the day codes, marked in the row of one of its
// groups or plain rooms (of no ring and no extra rows), or held by another
// class in the row of one of its teachers, plain rooms, ordinary groups or
// their related ordinary groups. False proves nothing. The test draws no
// random number and leaves the timetable as it stands.
bool NoCellCanBeFree(int unit, int currentCell, int options);

}  // namespace generator
