#pragma once
// The small moves of the placing order that the Poner/Cambiar search makes
// between its steps: placed units leave the pending part, the units marked
// unplaced in the run come first, a chain's members follow each other, the
// unplaced units go to the end after a restart and are sorted by weight.
namespace runs {

// The start of the movable range: the first position after the units the
// run may never move.
int MovableRangeStart();
// Every placed unit at or after the first pending position joins the placed
// part; then the pending units marked unplaced in the run come first, in
// their order. The first position after those marked units.
int CompactPlacingOrder();
// A valid unit carrying its unplaced-in-run mark.
bool IsMarkedUnplacedUnit(int unit);
// The other members of the chain of the unplaced unit at k move right
// behind it: the position of the last.
int PullChainBehind(int k);
// Every unplaced unit of the movable range goes to the end of the order
// and counts as unplaced; the first pending position follows.
void CountUnplacedToEnd();
// The pending units in descending weight (elements and chain, relations).
void SortPendingByWeight();
// The unplaced units from the first pending position on that carry their
// unplaced-in-run mark and have more elements than "Mirar sólo unidades con
// más elementos de:" (chain units - 1, rooms, teachers, distinct groups).
int CountDifficultUnitsAboveElementLimit();
// An unplaced unit after the first pending position swaps places with the
// unit there.
void MoveUnitToFirstPending(int unit);

}  // namespace runs
