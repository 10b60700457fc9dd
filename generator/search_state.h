#pragma once
// The change search's state between its steps: the reset at each start, the
// marks of the units it has moved, and the engine's step counters that a
// step saves before it takes a placed unit out and puts back when it fails.
namespace generator {

// Depth -1, the search-clean flag on, no failed step, every search mark
// untouched.
void ResetChangeSearch();

// Marks one more member of the unit's chain as moved in this search: the
// first member, walking from the unit, that is not marked yet. A chain of n
// units is marked one member per move; when all are marked nothing changes.
void MarkUnitMoved(int unit);

// Copies the live step counters (the two level-2 budgets, the teachers over
// their gap limit, the search-clean flag) into the copies of the depth, and
// back. Depths outside the search tables are ignored.
void SaveStepCountersAt(int depth);
void RestoreStepCountersFrom(int depth);

// The unit's search mark (kSearchUntouched when out of range) and its change.
int SearchMark(int unit);
void SetSearchMark(int unit, int mark);

}  // namespace generator
