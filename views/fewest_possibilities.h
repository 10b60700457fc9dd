#pragma once
// The searches for what has the fewest possibilities left: the unplaced unit
// with the fewest cells where it can start, the free cell of a tight group
// with the lowest slot code, and the unit list's row with the fewest cells.

namespace views {

// "Unidad o casilla con menos posibilidades" (2571) and the selection of the
// unit list's row with the fewest cells (1819); true when the command is one.
bool RunFewestPossibilitiesCommand(int command);

}  // namespace views
