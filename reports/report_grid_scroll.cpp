/*
 * Keeps the scroll state of the current report grid: the ranges of both bars, the first visible
 * row and column, and the cursor relative to them. SetGridScrollRanges derives the ranges from the
 * visible counts, so those must be up to date when it runs; the scrolling functions then hold the
 * first positions within these ranges. Wheel turns become ordinary scroll messages to the pane,
 * and ScrollGridPane applies such a message to the grid, the bar and the header buttons.
 */
#include "reports/report_grid_scroll.h"

#include <algorithm>
#include <vector>

#include "platform/message.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "services/numbers.h"
#include "services/secondary_window.h"
#include "ui/element_chooser.h"

namespace reports {
namespace {

platform::WindowHandle GridPane() { return platform::ChildById(services::FrontWorkWindow(), kGridPaneId); }

// The axis's range set without redrawing, its position left as it was.
void SetGridBarRange(platform::WindowHandle pane, platform::ScrollBarKind bar, int range) {
  // The state is read first so that writing it back keeps the bar's position.
  platform::ScrollBarState state = platform::ScrollBarOf(pane, bar);
  state.minimum = 0;
  state.maximum = range;
  state.page = 0;
  platform::SetScrollBar(pane, bar, state, false);
}

// The first visible position and the cursor of one axis kept within its
// range: the cursor stays on its position, at most the last one (none when
// the axis is empty).
void ClampGridAxis(int& first, int& cursor, int count, int visible, int range) {
  // Cursor plus first is the position in the whole axis: first 4 and cursor 3 mean 7, which
  // becomes 5 if only 6 positions remain.
  const int target = count == 0 ? -1 : std::min(cursor + first, count - 1);
  ui::ClampScrollWindow(first, cursor, std::max(visible - 1, 0), target, range);
}

// The first position holding the key, or the count when none does.
int FirstPositionOf(const std::vector<std::int16_t>& keys, int key) {
  return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// The new first position of a scroll message on an axis.
int ScrolledGridFirst(const platform::Message& m, int first, int visible, int range) {
  // A page is the full visible count, cut at the ends: from 12 with 10 visible and a range of 15,
  // PageDown gives 15. Codes not listed leave the position alone. The range must not be negative,
  // or the clamp would have its bounds reversed.
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: return std::max(first - 1, 0);
    case platform::ScrollCode::LineDown: return std::min(first + 1, range);
    case platform::ScrollCode::PageUp: return std::max(first - visible, 0);
    case platform::ScrollCode::PageDown: return std::min(first + visible, range);
    case platform::ScrollCode::Top: return 0;
    case platform::ScrollCode::Bottom: return range;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: return std::clamp(m.scrollPosition, 0, range);
    default: return first;
  }
}

void SendGridThumb(platform::WindowHandle pane, platform::Msg id, int position) {
  platform::Message m;
  m.id = id;
  m.scrollCode = platform::ScrollCode::ThumbPosition;
  m.scrollPosition = position;
  platform::SendMsg(pane, m);
}

}  // namespace

void SetGridScrollRanges() {
  ReportGrid& g = CurrentReportGrid();
  const platform::WindowHandle pane = GridPane();
  // The range is the greatest first position, not the row count: 25 rows with 10 visible give 15.
  // When all rows fit, or there are none, it is 0.
  g.verticalRange = std::max(g.RowCount() - g.visibleRows, 0);
  g.horizontalRange = std::max(g.ColumnCount() - g.visibleColumns, 0);
  SetGridBarRange(pane, platform::ScrollBarKind::Vertical, g.verticalRange);
  SetGridBarRange(pane, platform::ScrollBarKind::Horizontal, g.horizontalRange);
  // Clamping comes after the ranges it uses and before the bars are positioned, because it may
  // change the first positions.
  ClampGridAxis(g.firstRow, g.cursorRow, g.RowCount(), g.visibleRows, g.verticalRange);
  ClampGridAxis(g.firstColumn, g.cursorColumn, g.ColumnCount(), g.visibleColumns, g.horizontalRange);
  if (g.verticalRange != 0) platform::SetScrollBarPosition(pane, platform::ScrollBarKind::Vertical, g.firstRow);
  if (g.horizontalRange != 0) platform::SetScrollBarPosition(pane, platform::ScrollBarKind::Horizontal, g.firstColumn);
}

// Gives the cell's place relative to the first positions but leaves the grid's cursor to the
// caller. The result is 1 only when a first position changed.
int ScrollGridToKeys(int rowKey, int columnKey, int& column, int& row) {
  ReportGrid& g = CurrentReportGrid();
  const int j = FirstPositionOf(g.columnKeys, columnKey);
  const int i = FirstPositionOf(g.rowKeys, rowKey);
  // A key that is not in the grid gives back the present cursor, with nothing scrolled.
  if (i >= g.RowCount() || j >= g.ColumnCount()) {
    column = g.cursorColumn;
    row = g.cursorRow;
    return 0;
  }
  const int firstColumn = services::ScrollToShow(g.firstColumn, std::max(g.visibleColumns - 1, 0), j);
  const int firstRow = services::ScrollToShow(g.firstRow, std::max(g.visibleRows - 1, 0), i);
  const bool moved = firstColumn != g.firstColumn || firstRow != g.firstRow;
  g.firstColumn = firstColumn;
  g.firstRow = firstRow;
  // Computed after the first positions are stored, since the result counts from the new ones:
  // position 12 with firstColumn 9 gives 3.
  column = j - g.firstColumn;
  row = i - g.firstRow;
  if (!moved) return 0;
  const platform::WindowHandle pane = GridPane();
  if (g.horizontalRange != 0) SendGridThumb(pane, platform::Msg::HScroll, g.firstColumn);
  if (g.verticalRange != 0) SendGridThumb(pane, platform::Msg::VScroll, g.firstRow);
  return 1;
}

void ScrollGridPane(const platform::Message& m) {
  ReportGrid& g = CurrentReportGrid();
  const bool vertical = m.id == platform::Msg::VScroll;
  // A reference into the grid, so assigning to it below stores the new position there.
  int& first = vertical ? g.firstRow : g.firstColumn;
  const int target = vertical ? ScrolledGridFirst(m, g.firstRow, g.visibleRows, g.verticalRange)
                              : ScrolledGridFirst(m, g.firstColumn, g.visibleColumns, g.horizontalRange);
  // A scroll at the end of the range stops here, without repainting.
  if (target == first) return;
  first = target;
  platform::SetScrollBarPosition(m.window, vertical ? platform::ScrollBarKind::Vertical : platform::ScrollBarKind::Horizontal, first);
  // The header buttons are child windows placed by firstColumn, so a horizontal scroll has to move
  // them; a vertical one does not affect them.
  if (!vertical) PositionColumnHeaderButtons(m.window);
  platform::InvalidateWindow(m.window);
}

void ScrollGridPaneByWheel(platform::WindowHandle pane, const platform::Message& wheel) {
  platform::Message m;
  m.id = (wheel.modifiers & platform::mod::kControl) != 0 ? platform::Msg::HScroll : platform::Msg::VScroll;
  // One line per message whatever the size of the delta: 120 and 240 both scroll a single line up.
  // Ctrl turns the movement sideways.
  m.scrollCode = wheel.wheelDelta > 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown;
  platform::SendMsg(pane, m);
}

// Changes only the grid's fields, not the bars or the pane. For an empty grid the cursor is 0 here
// too, until SetGridScrollRanges clamps it with the target -1.
void ResetGridScroll() {
  ReportGrid& g = CurrentReportGrid();
  g.firstRow = 0;
  g.firstColumn = 0;
  g.cursorRow = 0;
  g.cursorColumn = 0;
}

}  // namespace reports
