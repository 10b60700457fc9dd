#pragma once
// The tips of the run panel's items: a right click on an item shows what it
// is and which keys and clicks change it.
#include "platform/types.h"
#include "runs/panel_clicks.h"

namespace runs {

// The help string of the item in a panel cell for the part of the run that
// works now; 0 when the cell holds no item.
int PanelItemHelpId(PanelCell cell);
// A right click at a point of the main window: shows the tip of the item
// there while the button is held (until the next input when the button is
// up already). False when the point is on no item.
bool ShowPanelItemHelp(platform::Point client);
// Hides the tip of an item when one is shown.
void HidePanelItemHelp();

}  // namespace runs
