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

}  // namespace views
