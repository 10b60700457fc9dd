#pragma once
// The information tips of the distribution grids: the figures behind a row
// or a cell, shown by a right click with Ctrl (any right click when the
// context menus are off) or by Insert.
#include <string>

#include "platform/types.h"

namespace departments {

constexpr std::size_t kTipTextLimit = 1160;

// The tip text of a row of a grid (column below 0: the row header, else
// the column counted from the first visible one); "" when it has none.
std::string GridTipText(int grid, int row, int column);
// A right click for a tip at a point of the screen over a grid.
void ShowClickTip(platform::WindowHandle list, platform::Point screen);
// Insert: the tip of the cursor cell of the focused grid.
void ShowCursorTip(int grid);

}  // namespace departments
