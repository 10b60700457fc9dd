#pragma once
// The tips of the run panel's items: what an item is and which keys and
// clicks change it, shown by a right click on it or by resting the mouse
// on it.
#include "platform/types.h"
#include "runs/panel_clicks.h"

namespace runs {

// The help string of the item in a panel cell for the part of the run that
// works now; 0 when the cell holds no item.
int PanelItemHelpId(PanelCell cell);
// How a tip is asked for: a right click shows it at once, a mouse move makes
// the item under the pointer the pending one (each move starts the wait
// again), the hover timer shows the pending item once the pointer rests.
enum class TipAsk { RightClick = 0, MouseMove = 1, HoverTimer = 2 };
// The tip of the item at a point of the main window's client area. A right
// click always asks; moves and the timer only while the run tips are on
// (preferences); a move also sets the hand cursor over items when the
// cursor preference is on. True when a tip is shown now, or for a right
// click, when it showed the item's tip (gone again once the button is up).
bool ShowPanelItemHelp(TipAsk ask, platform::Point client);
// Between two inputs: a hover tip goes after 30 seconds; with no tip shown,
// the pending item's tip is shown once it has waited 700 milliseconds.
void TickPanelItemHelp();
// Hides a tip shown by a right click (the next input ends it).
void HideClickedPanelItemHelp();
}  // namespace runs
