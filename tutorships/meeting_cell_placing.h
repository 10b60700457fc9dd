#pragma once
// Putting a unit of the meeting finder in the meeting cell, fixed with f, or
// taking it out again.
namespace tutorships {

// Places the unit's chain on consecutive usable periods of the cell's day,
// the unit at the cell when the earlier periods allow, and fixes the chain
// with f. 0, with the chain left unplaced, when it does not fit in the day.
int PlaceUnitChainAtCell(int unit, int cell);
// "Poner/Quitar día-hora" on the candidate at the index of the row's group
// list: a unit away from the cell is put there after the question when it is
// the row's choice; a unit at the cell is taken out (a fixed one after its
// question). Returns 1 when the data changed.
int PutOrTakeCandidateAtCell(int row, int index, int ignoreOptions);

}  // namespace tutorships
