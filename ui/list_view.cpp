/*
 * Does the arithmetic of a scrolled list: how many cells fit the pane, how far it scrolls and
 * where the cursor stands. The cursor row is stored relative to the first shown row, so whoever
 * changes one must adjust the other to stay on the same item. UpdateListScrollBars measures first,
 * then sets the extents, then places the cursor, as each step uses the numbers of the one before.
 */
#include "ui/list_view.h"

#include <algorithm>

#include "platform/window.h"
#include "services/numbers.h"

namespace ui {
namespace {

constexpr int kColumnMarginCharacters = 3;

// The bar's maximum is the extent, not the last row, so its position can serve directly as the
// first shown row or column.
void SetBar(platform::WindowHandle pane, platform::ScrollBarKind kind, int extent, int position) {
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = extent;
  bar.position = position;
  platform::SetScrollBar(pane, kind, bar);
}

}  // namespace

void MeasureListView(platform::WindowHandle pane, ListViewState& view) {
  const platform::Rect client = platform::ClientRect(pane);
  // The inner limit of 1 prevents a division by zero when no row height is set.
  view.visibleRows = std::max(client.Height() / std::max(view.rowHeight, 1), 1);
  view.visibleColumns =
      std::max((client.Width() - kColumnMarginCharacters * view.charWidth) / std::max(view.columnWidth, 1), 1);
}

void UpdateListScrollBars(platform::WindowHandle pane, ListViewState& view, int count, int width) {
  MeasureListView(pane, view);
  view.verticalExtent = std::max(count - view.visibleRows, 0);
  view.horizontalExtent = std::max(width - view.visibleColumns, 0);
  view.firstColumn = std::clamp(view.firstColumn, 0, view.horizontalExtent);
  // A list without a cursor that has gained items starts again at row 0.
  if (count <= 0 || view.cursorRow < 0) {
    view.firstRow = 0;
    view.cursorRow = count <= 0 ? -1 : 0;
  } else {
    // If a list showing 10 rows shrinks to 12 items while the absolute cursor is 22, the cursor
    // goes to row 11, the first row to 2 and the cursor row to 9.
    PlaceListCursorOnRow(view, std::min(AbsoluteCursorRow(view), count - 1), count);
  }
  SetBar(pane, platform::ScrollBarKind::Vertical, view.verticalExtent, view.firstRow);
  SetBar(pane, platform::ScrollBarKind::Horizontal, view.horizontalExtent, view.firstColumn);
}

void PlaceListCursorOnRow(ListViewState& view, int row, int count) {
  if (row < 0 || count <= 0) {
    view.firstRow = 0;
    view.cursorRow = -1;
    return;
  }
  const int extent = std::max(count - view.visibleRows, 0);
  row = std::min(row, count - 1);
  view.firstRow = std::clamp(view.firstRow, 0, extent);
  // The last shown row lies visibleRows - 1 below the first.
  view.firstRow = std::clamp(services::ScrollToShow(view.firstRow, view.visibleRows - 1, row), 0, extent);
  view.cursorRow = row - view.firstRow;
}

int ScrolledListPosition(int position, int page, int extent, platform::ScrollCode code, int thumb) {
  switch (code) {
    case platform::ScrollCode::LineUp: --position; break;
    case platform::ScrollCode::LineDown: ++position; break;
    case platform::ScrollCode::PageUp: position -= page; break;
    case platform::ScrollCode::PageDown: position += page; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: position = thumb; break;
    case platform::ScrollCode::Top: position = 0; break;
    case platform::ScrollCode::Bottom: position = extent; break;
    default: break;
  }
  return std::clamp(position, 0, std::max(extent, 0));
}

void TakeCursorItemOutOfList(std::vector<std::uint16_t>& items, int& count, ListViewState& view) {
  if (count <= 0 || items.empty()) return;
  // The count and the vector's size may differ, so the row is held within the smaller.
  const int row = std::clamp(AbsoluteCursorRow(view), 0, std::min(count, static_cast<int>(items.size())) - 1);
  items.erase(items.begin() + row);
  --count;
  // A later item has moved up under the cursor, so the cursor stays. The extents and bars are not
  // updated here.
  if (row < count) return;
  if (view.cursorRow > 0) {
    --view.cursorRow;
  } else if (view.firstRow > 0) {
    --view.firstRow;
  } else {
    view.cursorRow = -1;
  }
}

}  // namespace ui
