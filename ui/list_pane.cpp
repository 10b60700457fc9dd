/*
 * Gives list panes their common keyboard, mouse, scrolling and painting behaviour. The input
 * handlers read the view in a ListPane and act through its callbacks, so the owner decides what a
 * cursor move or a scroll involves; the functions that take a ListPaneState change the view itself
 * and report whether they did. The cursor is kept relative to the first shown row and column, so
 * scrolling alone moves it to other data.
 */
#include "ui/list_pane.h"

#include <algorithm>

#include "platform/window.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"

namespace ui {
namespace {

void PageList(const ListPane& list, int step) {
  const ListViewState& v = list.state.view;
  // The target may lie outside the list: paging up from row 3 with 10 visible rows asks for -7,
  // which ScrollListViewToRow would bring to 0.
  if (v.verticalExtent > 0) list.scrollToRow(v.firstRow + step * v.visibleRows);
}

void StepLeft(const ListPane& list) {
  const ListViewState& v = list.state.view;
  // The cursor moves within the shown columns first; only at the edge does the list scroll under
  // it.
  if (v.cursorColumn > 0) {
    list.moveCursor(v.cursorColumn - 1, v.cursorRow);
  } else if (v.horizontalExtent > 0) {
    list.scrollToColumn(v.firstColumn - 1);
  }
}

void StepRight(const ListPane& list) {
  const ListViewState& v = list.state.view;
  if (v.cursorColumn + 1 < v.visibleColumns) {
    list.moveCursor(v.cursorColumn + 1, v.cursorRow);
  } else if (v.horizontalExtent > 0) {
    list.scrollToColumn(v.firstColumn + 1);
  }
}

void StepUp(const ListPane& list) {
  const ListViewState& v = list.state.view;
  if (v.cursorRow > 0) {
    list.moveCursor(v.cursorColumn, v.cursorRow - 1);
  } else if (v.verticalExtent > 0) {
    list.scrollToRow(v.firstRow - 1);
  }
}

void StepDown(const ListPane& list) {
  const ListViewState& v = list.state.view;
  // Stops on the last row of data, which may lie above the bottom of the pane.
  if (AbsoluteCursorRow(v) + 1 >= list.count) return;
  // On the bottom row the list scrolls and the cursor keeps its place: with firstRow 4 and
  // cursorRow 9 it goes from row 13 to row 14.
  if (v.cursorRow + 1 >= v.visibleRows) {
    list.scrollToRow(v.firstRow + 1);
  } else {
    list.moveCursor(v.cursorColumn, v.cursorRow + 1);
  }
}

bool ScrollFirst(const ListPaneState& state, int& first, int extent, int position) {
  // The extent is the greatest first position: asking for 12 with extent 8 gives 8. The inner max
  // keeps the upper limit from falling below the lower one, which std::clamp does not allow.
  const int clamped = std::clamp(position, 0, std::max(extent, 0));
  if (clamped == first) return false;
  first = clamped;
  SetListScrollPositions(state);
  return true;
}

void ShowCursorTip(const ListPane& list) {
  if (!list.showTip) return;
  // In this mode a tip already on show stays and no new one opens; otherwise the old one is hidden
  // first.
  if (list.insertTip == InsertTip::OnlyWithoutTip) {
    if (!HoverTipShown().empty()) return;
  } else {
    HideHoverTip();
  }
  list.showTip(list.state.view.cursorColumn, list.state.view.cursorRow);
}

}  // namespace

bool ListHasCursor(const ListViewState& view, int count) {
  return view.cursorRow >= 0 && AbsoluteCursorRow(view) < count;
}

bool ListCellAtPoint(const ListViewState& view, int count, platform::Point point, int& column, int& row) {
  // Margins are refused before dividing, since a small negative offset would round to cell 0.
  if (point.x < view.leftMargin || point.y < view.topMargin) return false;
  // The max avoids a division by zero while the sizes are unset. With margin 5 and width 20, x =
  // 45 gives column 2. Both outputs may be written even when the result is false.
  column = (point.x - view.leftMargin) / std::max(view.columnWidth, 1);
  row = (point.y - view.topMargin) / std::max(view.rowHeight, 1);
  return column < view.visibleColumns && row < view.visibleRows && view.firstRow + row < count;
}

platform::Point ListCellCorner(const ListViewState& view, int column, int row) {
  return {view.leftMargin + column * view.columnWidth, view.topMargin + row * view.rowHeight};
}

bool OnListPaneKey(const ListPane& list, const platform::Message& m) {
  const ListViewState& v = list.state.view;
  // Without a cursor no key is taken, and false tells the caller so.
  if (!ListHasCursor(v, list.count)) return false;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  switch (m.key) {
    case platform::key::kPageUp: PageList(list, -1); return true;
    case platform::key::kPageDown: PageList(list, 1); return true;
    case platform::key::kHome:
      if (!ctrl && v.cursorRow > 0) list.moveCursor(v.cursorColumn, 0);
      return true;
    case platform::key::kEnd:
      // Goes to the last filled row on show: 25 rows from firstRow 20 with 10 visible give min(10,
      // 5) - 1 = 4. With Ctrl the key is taken but does nothing.
      if (!ctrl) list.moveCursor(v.cursorColumn, std::min(v.visibleRows, list.count - v.firstRow) - 1);
      return true;
    case platform::key::kLeft: StepLeft(list); return true;
    case platform::key::kRight: StepRight(list); return true;
    case platform::key::kUp: StepUp(list); return true;
    case platform::key::kDown: StepDown(list); return true;
    case platform::key::kInsert:
      if (!list.showTip) return false;
      ShowCursorTip(list);
      return true;
    default: return false;
  }
}

void OnListPaneChar(const ListPane& list, const platform::Message& m) {
  // Characters below the space are control codes, such as Enter or Escape, and do not start a
  // search.
  if (!list.typeAhead || m.character < ' ' || !ListHasCursor(list.state.view, list.count)) return;
  list.typeAhead(m.character, (m.modifiers & platform::mod::kShift) != 0);
}

void OnListPaneScroll(const ListPane& list, const platform::Message& m, bool vertical) {
  const ListViewState& v = list.state.view;
  if (vertical) {
    if (v.verticalExtent > 0) {
      list.scrollToRow(ScrolledListPosition(v.firstRow, v.visibleRows, v.verticalExtent, m.scrollCode, m.scrollPosition));
    }
  } else if (v.horizontalExtent > 0) {
    list.scrollToColumn(
        ScrolledListPosition(v.firstColumn, v.visibleColumns, v.horizontalExtent, m.scrollCode, m.scrollPosition));
  }
}

bool ClickListCell(const ListPane& list, const platform::Message& m, int& column, int& row) {
  // Hidden before the hit test, so a click outside the cells closes the tip too.
  HideHoverTip();
  if (!ListCellAtPoint(list.state.view, list.count, m.point, column, row)) return false;
  list.moveCursor(column, row);
  return true;
}

void OnListPaneRightButton(const ListPane& list, const platform::Message& m, bool contextMenus, bool& suppressContextMenu) {
  // While a tip is on show the click neither moves the cursor nor opens another tip.
  if (!HoverTipShown().empty()) return;
  int column = 0;
  int row = 0;
  if (!ListCellAtPoint(list.state.view, list.count, m.point, column, row)) return;
  if (!RightClickShowsTip(m, contextMenus, suppressContextMenu)) {
    list.moveCursor(column, row);
    return;
  }
  if (list.showTip) list.showTip(column, row);
}

void ShowListPointer(const ListPane& list, platform::Point point, const std::function<bool(int column, int row)>& pointable) {
  int column = 0;
  int row = 0;
  // The test order matters: pointable is asked only about a cell that exists.
  const bool hand = ListCellAtPoint(list.state.view, list.count, point, column, row) && pointable(column, row);
  platform::SetCursorShape(hand ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

bool ScrollListViewToRow(ListPaneState& state, int row) {
  return ScrollFirst(state, state.view.firstRow, state.view.verticalExtent, row);
}

bool ScrollListViewToColumn(ListPaneState& state, int column) {
  return ScrollFirst(state, state.view.firstColumn, state.view.horizontalExtent, column);
}

bool MoveListViewCursor(ListPaneState& state, int count, int column, int row) {
  ListViewState& v = state.view;
  // A negative cursorRow means that the list has no cursor, and this function does not give it
  // one. The row is relative, so it is checked against count after adding firstRow.
  if (v.cursorRow < 0 || v.firstRow + row < 0 || v.firstRow + row >= count) return false;
  // The old row must be marked before cursorRow changes; both are then repainted, one without the
  // cursor and one with it.
  InvalidateListRow(state, v.cursorRow);
  InvalidateListRow(state, row);
  v.cursorColumn = std::max(column, 0);
  v.cursorRow = row;
  return true;
}

void SetListScrollPositions(const ListPaneState& state) {
  if (state.pane == platform::kNoWindow) return;
  platform::SetScrollBarPosition(state.pane, platform::ScrollBarKind::Vertical, state.view.firstRow);
  platform::SetScrollBarPosition(state.pane, platform::ScrollBarKind::Horizontal, state.view.firstColumn);
}

void InvalidateListRow(const ListPaneState& state, int row) {
  if (row < 0 || state.pane == platform::kNoWindow) return;
  const ListViewState& v = state.view;
  const platform::Rect client = platform::ClientRect(state.pane);
  const int top = v.topMargin + row * v.rowHeight;
  platform::InvalidateArea(state.pane, {0, top, client.right, top + v.rowHeight}, false);
}

void PaintListPane(platform::WindowHandle pane, const ListViewState& view, int count, bool cursorLast,
                   const ListRowPainter& paintRow) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(pane, info);
    for (int row = 0; row < view.visibleRows && view.firstRow + row < count; ++row) {
      const bool cursor = row == view.cursorRow;
      // With cursorLast the cursor's row is left out here and painted after the others, so
      // whatever it draws over its neighbours stays visible.
      if (!cursor || !cursorLast) paintRow(canvas, view.firstRow + row, row, cursor);
    }
    if (cursorLast && ListHasCursor(view, count)) paintRow(canvas, AbsoluteCursorRow(view), view.cursorRow, true);
  }
  platform::EndPaint(pane, info);
}

void FollowCountInMainMenu(int count, int& lastCount) {
  // Only a change between empty and not empty matters: 0 to 5 or 3 to 0 updates the menu, 5 to 4
  // does not.
  if ((count == 0) != (lastCount == 0) && Notifications().updateMainMenuState) Notifications().updateMainMenuState();
  lastCount = count;
}

}  // namespace ui
