#pragma once
// The unplaced-in-run mark of a unit (bit 8 of word 0 of its relation
// record): the last run left the unit without a cell.
#include <cstdint>
#include <vector>

namespace runs {

bool HasUnplacedMark(int unit);
// Sets the mark when the unit number is within 1..units.
void SetUnplacedMark(int unit);
void ClearUnplacedMark(int unit);
// Every unit at once: the mark where marked[unit] is not 0, none elsewhere;
// returns the number of units marked.
int SetUnplacedMarksWhere(const std::vector<std::uint8_t>& marked);
void ClearUnplacedMarksOfValidUnits();
// Clears the mark of every unit whose header word holds a cell.
void ClearUnplacedMarksOfPlacedUnits();
// The writes of marks made through these functions so far: while the count
// stays, no mark changed.
std::uint64_t UnplacedMarkWrites();

}  // namespace runs
