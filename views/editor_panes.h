#pragma once
// The small panes of the editor: the period times between the grids and the
// floating cell of a dragged unit.

namespace views {

bool RegisterPeriodTimesClass();
bool RegisterFloatingCellClass();

}  // namespace views
