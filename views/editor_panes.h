#pragma once
// The small panes of the editor: the period times between the grids and the
// floating cell of a dragged unit.

#include "platform/canvas.h"

namespace views {

bool RegisterPeriodTimesClass();
bool RegisterFloatingCellClass();
// The floating cell's cells, one per unit of the moved chain from its first:
// side by side in the horizontal form, one below the other in the editor.
void PaintFloatingCell(platform::Canvas& dc);

}  // namespace views
