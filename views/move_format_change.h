#pragma once
// Moves changing the format (Shift+F9, Shift with a double click or a drag):
// the moved unit leaves its chain of consecutive units before the move and
// joins the units it stands next to after it.

namespace views {

// 1 = go on; asks before the last mark of the unit's chain is removed when
// the unit is the chain's last unit or the one before it.
int ConfirmLastConsecutiveRemoval(int unit);
// The member of the unit's chain whose link carries the last mark, 0 when none.
int LastUnitOfChain(int unit);
// Marks, for the move of the unit, the other placed members of its chain (1)
// and its related units, placed (2) or not (3).
void MarkFormatMoveUnits(int unit);
// Detaches the unit from its chain in the model: the rest stays one chain,
// or two when the unit stood between them in time; its related units become
// incompatible with what remains. 0 when a link could not be made.
int SplitUnitFromChain(int unit);
// After the move is written back: the moved unit joins the chains of the
// units it now stands next to, and the marked units left on other days (or
// every marked unit, when it was taken out) become incompatible with it.
void RejoinMovedUnit();

}  // namespace views
