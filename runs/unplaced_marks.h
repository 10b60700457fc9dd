#pragma once
// The unplaced-in-run mark of a unit (bit 8 of word 0 of its relation
// record): the last run left the unit without a cell.
namespace runs {

bool HasUnplacedMark(int unit);
// Sets the mark when the unit number is within 1..units.
void SetUnplacedMark(int unit);
void ClearUnplacedMark(int unit);
void ClearUnplacedMarksOfValidUnits();
// Clears the mark of every unit whose header word holds a cell.
void ClearUnplacedMarksOfPlacedUnits();

}  // namespace runs
