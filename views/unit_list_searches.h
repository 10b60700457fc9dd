#pragma once
// The searches of the unit list's rows: the first unit that can start at
// the cursor cell, level by level of relaxation (1817 + 4096 x level, and
// 2457 + 4096 x level), and the row whose unit has the fewest cells (1819).

namespace views {

// True when the command is one of them (they act while the list is shown).
bool RunUnitListSearchCommand(int command);
bool IsUnitListSearchCommand(int command);

}  // namespace views
