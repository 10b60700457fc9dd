#pragma once
// Clicks on the run panel: the client area is a grid of panel cells 20
// character columns wide and 2 lines high, and the item in a cell acts as
// its key does.
#include "platform/types.h"

namespace runs {

struct PanelCell {
  int column = 0;
  int row = 0;
};

// The panel cell under a point of the main window's client area.
PanelCell PanelCellAt(platform::Point client);
// A left click at a point of the main window's client area with the mod::
// bits held; a click on no item changes nothing.
void HandlePanelClick(platform::Point client, unsigned modifiers);

}  // namespace runs
