#pragma once
// The view of a list pane of fixed-size cells, one list item per row and one
// item part per column (the blocks and units lists): the rows and columns
// shown, the cursor counted from the first shown ones, the scroll extents and
// the cell geometry, with the scroll bars that follow it.
#include <cstdint>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

struct ListViewState {
  int firstRow = 0;        // list index of the top row: the vertical scroll position
  int firstColumn = 0;     // item index of the leftmost column: the horizontal position
  int cursorRow = 0;       // from the first row; -1 while the list is empty
  int cursorColumn = 0;    // from the first column
  int visibleRows = 1;
  int visibleColumns = 1;
  int verticalExtent = 0;    // list count - visible rows, not below 0
  int horizontalExtent = 0;  // list width - visible columns, not below 0
  int rowHeight = 1;         // pixels
  int columnWidth = 1;       // pixels
  int leftMargin = 0;        // one character width of the list font
  int topMargin = 0;
  int charWidth = 1;         // of the list font
};

// Visible rows = pane height / row height and visible columns = (pane width
// - 3 character widths) / column width, each at least 1.
void MeasureListView(platform::WindowHandle pane, ListViewState& view);
// Measures the view, sets the extents from the list's count and width (in
// columns), keeps the absolute cursor in view and sets both scroll bars.
void UpdateListScrollBars(platform::WindowHandle pane, ListViewState& view, int count, int width);
// The absolute cursor row (first row + cursor row).
inline int AbsoluteCursorRow(const ListViewState& view) { return view.firstRow + view.cursorRow; }
// "Quitar elemento cursor": the item at the cursor row leaves a list of
// `count` items (the later ones move up); taken from the end, the cursor
// goes up a row (the view up a row at its top row; -1 once the list is
// empty). Nothing for an empty list.
void TakeCursorItemOutOfList(std::vector<std::uint16_t>& items, int& count, ListViewState& view);
// Puts the absolute cursor on the list row, scrolling the least that shows
// it; -1 (or an empty list) leaves no cursor.
void PlaceListCursorOnRow(ListViewState& view, int row, int count);
// A new first row (or column) for a scroll-bar action: a line moves 1, a
// page the visible rows (columns), top and bottom go to 0 and the extent,
// the thumb position is taken as it is; clamped to 0 .. extent.
// Other codes keep the position.
int ScrolledListPosition(int position, int page, int extent, platform::ScrollCode code, int thumb);

}  // namespace ui
