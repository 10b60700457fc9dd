/*
 * Turns a command id into a cursor move over the shared EditorState. EditorNavigationCommand
 * filters the id and hands it to one of two steppers, which stop at the ends instead of wrapping
 * round. Both keep the cursor as a first visible index plus an offset, and shift the first index
 * only when the cursor would leave the view. A pane step then refreshes the cursor grid, while a
 * cell step also sends the pane back to its first item.
 */
#include "views/editor_navigation.h"

#include <algorithm>

#include "model/model.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_unit_pane.h"

namespace views {
namespace {

enum NavigationCommand {
  kFirstItem = 1641,
  kLastItem = 1642,
  kNextItem = 1643,
  kPreviousItem = 1644,
  kPreviousPeriod = 1645,
  kNextPeriod = 1646,
  kPreviousDay = 1647,
  kNextDay = 1648,
};

// The cursor item of the unit pane, kept within the shown items.
void StepPaneItem(int command) {
  EditorState& e = Editor();
  const int count = UnitPaneItemCount();
  if (count <= 0) return;
  const int visible = std::max(1, e.paneVisibleItems);
  // From here to the end of the switch the cursor is an absolute index. The empty pane has already
  // returned, since clamp needs an upper bound not below zero.
  int cursor = std::clamp(e.paneFirstItem + e.paneCursorItem, 0, count - 1);
  switch (command) {
    case kFirstItem: cursor = 0; break;
    case kLastItem: cursor = count - 1; break;
    case kNextItem: cursor = std::min(count - 1, cursor + 1); break;
    default: cursor = std::max(0, cursor - 1); break;
  }
  if (cursor < e.paneFirstItem) e.paneFirstItem = cursor;
  // With 3 items visible from 0, stepping to item 3 makes 1 the first item and leaves the offset
  // at 2.
  if (cursor >= e.paneFirstItem + visible) e.paneFirstItem = cursor - visible + 1;
  e.paneCursorItem = cursor - e.paneFirstItem;
  RefreshCursorGrid();
}

// The cursor one period or day on; at the edge of the view the grids scroll.
void StepCursor(int command) {
  EditorState& e = Editor();
  const int shown = ShownPeriodCount();
  // Near the end fewer periods than visibleRows may remain, so the cursor cannot step onto an
  // empty row.
  const int rows = std::max(1, std::min(e.visibleRows, shown - e.firstRow));
  switch (command) {
    case kPreviousPeriod:
      if (e.cursorRow > 0) {
        --e.cursorRow;
      } else if (e.firstRow > 0) {
        --e.firstRow;
      }
      break;
    case kNextPeriod:
      if (e.firstRow + e.cursorRow + 1 >= shown) break;
      if (e.cursorRow + 1 < rows) {
        ++e.cursorRow;
      } else {
        ++e.firstRow;
      }
      break;
    case kPreviousDay:
      if (e.cursorColumn > 0) {
        --e.cursorColumn;
      } else if (e.firstDay > 0) {
        --e.firstDay;
      }
      break;
    default:
      if (e.firstDay + e.cursorColumn + 1 >= model::DayCount()) break;
      if (e.cursorColumn + 1 < e.visibleDays) {
        ++e.cursorColumn;
      } else {
        ++e.firstDay;
      }
      break;
  }
  CurrentCellFromView();
  SyncGridScrollBars();
  RepaintUnitsPane();
  ClearSearchAndRepaint();
}

}  // namespace

bool IsEditorNavigationCommand(int command) {
  return (command >= kFirstItem && command <= kPreviousItem) || (command >= kPreviousPeriod && command <= kNextDay);
}

int EditorNavigationCommand(int command) {
  if (!IsEditorNavigationCommand(command)) return 0;
  if (command <= kPreviousItem && command >= kFirstItem) {
    StepPaneItem(command);
  } else {
    StepCursor(command);
  }
  return 1;
}

}  // namespace views
