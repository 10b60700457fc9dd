#pragma once
// The search for what has the fewest possibilities left: the unplaced unit
// with the fewest cells where it can start, or the free cell of a tight group
// with the lowest slot code.

namespace views {

// "Unidad o casilla con menos posibilidades" (2571); true when the command is it.
bool RunFewestPossibilitiesCommand(int command);

}  // namespace views
