#pragma once
// The unit pane of the editor (ProgUniVerEdi).
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"

namespace views {

// An item of the pane: an element of one of the unit's classes, the unit
// itself, its chain link or one of its relations.
struct UnitPaneItem {
  int unit = 0;
  int kind = model::kItemPastEnd;
  int value = 0;
  int entryIndex = -1;  // the class the item belongs to
  int column = 0;       // the item's number among the unit's items
};

bool RegisterUnitPaneClass();
// Every item the pane lists, in order (the pane's cursor is at the pane's
// first shown item plus its cursor offset).
std::vector<UnitPaneItem> UnitPaneItems();
// The item the pane's unit commands act on: the pane's cursor item, or past
// the last item the pane's last unit; a unit of 0 when the pane is empty.
UnitPaneItem UnitPaneCommandItem();
// Draws the pane: the items, or with no unit at all the teachers' gap
// statistics and the timetable file, and the current element's description
// when the items leave the second row free.
void PaintUnitPane(platform::Canvas& dc, platform::WindowHandle window);
// The items the pane shows now (all of them, visible or not).
int UnitPaneItemCount();
// The other kinds' positions follow the class of the pane's cursor item
// (the horizontal form runs it before repainting its grids).
void FollowUnitPaneClass();
// The text of an item of a unit's row (kinds of model::UnitListItemKind).
std::string UnitPaneItemText(int unit, int kind, int value);

}  // namespace views
