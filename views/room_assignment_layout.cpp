// The layout of the room assignment window: the upper grid, the bar, the
// room grid, the header, the column scroll bar and the unit pane from top to
// bottom, sharing one column geometry; the scrolling of rows and columns and
// the cursor keys of the frame.
#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

constexpr int kRoomMinimumLines = 20;
constexpr int kMinimumFixedChars = 40;

void PlaceRoomChild(int id, int x, int y, int width, int height) {
  const platform::WindowHandle w = RoomChild(id);
  if (w != platform::kNoWindow) platform::MoveWindowTo(w, {x, y, x + width, y + height});
}

// Keeps the current row of the current grid and clamps both grids.
void ClampRows(int absoluteCurrent) {
  // Scrolls the current grid to the cursor's row first, then limits both grids to the rows they
  // have: 30 rows with 10 shown allow a first row of 20 at most. currentRow is derived last, from
  // the final first row, so the cursor keeps its absolute row.
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t c = static_cast<std::size_t>(s.currentPane);
  s.firstRow[c] = services::ScrollToShow(s.firstRow[c], std::max(0, s.shownRows[c] - 1), absoluteCurrent);
  for (int pane = 0; pane < 2; ++pane) {
    const std::size_t p = static_cast<std::size_t>(pane);
    s.shownRows[p] = std::clamp(s.shownRows[p], 0, RoomPaneRows(pane));
    s.firstRow[p] = std::clamp(s.firstRow[p], 0, std::max(0, RoomPaneRows(pane) - s.shownRows[p]));
  }
  s.currentRow = absoluteCurrent - s.firstRow[c];
}

void SyncRowBar(int pane) {
  const RoomAssignmentState& s = RoomAssignment();
  const platform::WindowHandle grid = RoomChild(pane == 0 ? kUpperGrid : kRoomGrid);
  if (grid == platform::kNoWindow) return;
  const std::size_t p = static_cast<std::size_t>(pane);
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = std::max(0, RoomPaneRows(pane) - s.shownRows[p]);
  bar.position = s.firstRow[p];
  platform::SetScrollBar(grid, platform::ScrollBarKind::Vertical, bar);
}

}  // namespace

int CursorAbsoluteRow() {
  const RoomAssignmentState& s = RoomAssignment();
  return s.firstRow[static_cast<std::size_t>(s.currentPane)] + s.currentRow;
}

// Shares the free height between the grids in whole rows. The stored bar position is used when it
// leaves a row on each side; otherwise the space is halved, and rows the room grid cannot fill go
// to the upper grid. The result is stored for the next layout.
void SplitRoomAssignmentPanes() {
  RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  const int ch = std::max(1, g.cellHeight);
  // Taken before the shown rows change, as ClampRows needs the cursor's old absolute row.
  const int absolute = CursorAbsoluteRow();
  const int e = g.freeHeight - (g.labelHeight + g.cellHeight + 8);
  int saved = services::pref::Int16(kPrefUpperGridHeight);
  bool split = false;
  if (saved >= ch && saved < e - ch) {
    int upper = saved / ch;
    // With cells 20 high, 400 pixels for rows and a stored 121, the grids get 6 and 13 rows. If
    // only 4 slots are unassigned, the stored value drops to 81 and the rows become 4 and 15.
    if (upper > s.unassignedSlots) {
      upper = s.unassignedSlots;
      saved = ch * upper + 1;
    }
    const int lower = (e - saved) / ch;
    if (upper >= 1 && lower >= 1) {
      s.shownRows = {upper, lower};
      services::pref::SetInt16(kPrefUpperGridHeight, saved);
      split = true;
    }
  }
  if (!split) {
    const int total = std::max(0, e / ch);
    int upper = total / 2;
    int lower = total - upper;
    // Twenty rows split 10 and 10; with 6 room rows and 15 unassigned slots they become 14 and 6.
    if (lower > s.roomRowCount && upper < s.unassignedSlots) {
      upper += lower - s.roomRowCount;
      lower = s.roomRowCount;
    }
    if (lower < 1 && upper > 0) {
      --upper;
      lower = 1;
    }
    s.shownRows = {upper, lower};
    services::pref::SetInt16(kPrefUpperGridHeight, ch * upper + 1);
  }
  ClampRows(absolute);
}

// Stacks the upper grid, the bar and the room grid from y = 0 and returns the y just below them,
// where the header goes. Six upper rows of 20 put the bar at 123 and the room grid at 128.
int PlaceRoomAssignmentPanes() {
  const RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  int y = 0;
  for (int pane = 0; pane < 2; ++pane) {
    const int shown = s.shownRows[static_cast<std::size_t>(pane)];
    PlaceRoomChild(pane == 0 ? kUpperGrid : kRoomGrid, 0, y, g.clientWidth, shown * g.cellHeight + 2);
    SyncRowBar(pane);
    y += shown * g.cellHeight + 3;
    if (pane == 0) {
      PlaceRoomChild(kRoomSplitBar, 0, y, g.clientWidth, 4);
      y += 4;
    }
    y += 1;
  }
  return y;
}

// Heights are settled from the bottom up: the unit pane takes the foot of the window, the column
// bar its share if the columns do not fit, and the grids split what remains. This is why
// freeHeight must be final before the split, and why the header and the column bar are placed only
// after the grids.
void LayOutRoomAssignmentWindow(platform::WindowHandle window, int clientWidth, int clientHeight, int shownPeriods) {
  RoomAssignmentState& s = RoomAssignment();
  if (window == platform::kNoWindow) return;
  RoomGridGeometry& g = s.geometry;
  ColumnView& c = Columns();
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  const int n = std::max(1, shownPeriods);
  // A stored size of 0 means none, and the geometry keeps its current one.
  if (const int w = services::pref::Int16(kPrefRoomCellWidth); w != 0) g.baseCellWidth = w;
  if (const int h = services::pref::Int16(kPrefRoomCellHeight); h != 0) g.cellHeight = h;
  c.totalColumns = n * model::DayCount();
  int height = clientHeight - s.statusBarHeight;
  // Below 20 lines the status bar is hidden and the panes are laid out at the minimum height, past
  // the visible area if need be.
  const bool tooLow = height < kRoomMinimumLines * lh;
  if (tooLow) height = kRoomMinimumLines * lh;
  if (s.statusBar != platform::kNoWindow) platform::ShowWindowAs(s.statusBar, tooLow ? platform::ShowMode::Hide : platform::ShowMode::Normal);
  const int width = std::max(clientWidth, kMinimumFixedChars * FixedCharWidth());
  g.clientWidth = width;
  const int paneY = height - 2 * (lh + 1);
  PlaceRoomChild(kRoomUnitPane, 0, paneY, width, 2 * (lh + 1));
  g.freeHeight = paneY - 2;
  // Items stand in two lines: 800 pixels with 8-pixel characters give (800 - 24) / 48 = 16 per
  // line, 32 in all.
  s.paneItemsFit = std::max(2, ((width - 3 * cw) / (6 * cw)) * 2);
  KeepUnitPaneCursorInView();
  const int scrollBar = platform::ScrollBarThickness();
  c.visibleColumns = std::max(1, (width - g.rowHeaderWidth - scrollBar - 2) / std::max(1, g.baseCellWidth));
  // A negative index falls back to the first shown period. With 5 shown periods, day 2 and index 3
  // give column 13.
  const int shownIndex = std::max(0, ShownIndexOfPeriod(Editor().cursorPeriod));
  const int cursorColumn = std::min(shownIndex + n * Editor().cursorDay, c.totalColumns - 1);
  int zoom = 100;
  const platform::WindowHandle columnBar = RoomChild(kRoomColumnBar);
  if (c.visibleColumns < c.totalColumns) {
    g.freeHeight -= scrollBar + 2;
    c.firstColumn = std::min(services::ScrollToShow(0, c.visibleColumns - 1, cursorColumn), c.totalColumns - c.visibleColumns);
    c.cursorOffset = cursorColumn - c.firstColumn;
    if (columnBar != platform::kNoWindow) platform::SetScrollControl(columnBar, 0, c.totalColumns - c.visibleColumns, 0, c.firstColumn);
  } else {
    c.firstColumn = 0;
    c.visibleColumns = c.totalColumns;
    c.cursorOffset = cursorColumn;
    const int needed = c.totalColumns * g.baseCellWidth + g.rowHeaderWidth + scrollBar + 2;
    const int room = width - 4 * std::max(1, services::ShellState().fonts.boldCharWidth);
    // When all columns fit, cells and row header are widened together: 600 pixels needed in 900
    // give 150 percent, so a cell of 20 becomes 30.
    if (needed < room) zoom = room * 100 / std::max(1, needed);
    if (columnBar != platform::kNoWindow) platform::ShowWindowAs(columnBar, platform::ShowMode::Hide);
  }
  g.zoomedRowHeaderWidth = g.rowHeaderWidth * zoom / 100;
  g.cellWidth = g.baseCellWidth * zoom / 100;
  // The widened value is stored, so it is the base width of the next layout.
  services::pref::SetInt16(kPrefRoomCellWidth, g.cellWidth);
  services::pref::SetInt16(kPrefRoomCellHeight, g.cellHeight);
  CurrentCellFromView();
  SplitRoomAssignmentPanes();
  const int y = PlaceRoomAssignmentPanes();
  const int headerHeight = g.labelHeight + g.cellHeight + 2;
  PlaceRoomChild(kRoomHeader, 0, y, width, headerHeight);
  if (c.visibleColumns < c.totalColumns && columnBar != platform::kNoWindow) {
    PlaceRoomChild(kRoomColumnBar, g.zoomedRowHeaderWidth, y + headerHeight, c.visibleColumns * g.cellWidth, scrollBar);
    platform::ShowWindowAs(columnBar, platform::ShowMode::Normal);
  }
  CheckRoomViewOptions();
  RepaintRoomAssignment();
}

void RelayoutRoomAssignment() {
  const RoomAssignmentState& s = RoomAssignment();
  if (s.frame == platform::kNoWindow) return;
  const platform::Rect r = platform::ClientRect(s.frame);
  LayOutRoomAssignmentWindow(s.frame, r.Width(), r.Height(), ShownPeriodCount());
}

// The cursor keeps its place on the screen while the columns move under it, so the current cell
// has to be taken from the view again. A position unchanged after clamping causes no repaint.
void ScrollColumns(int firstColumn) {
  ColumnView& c = Columns();
  const int first = std::clamp(firstColumn, 0, std::max(0, c.totalColumns - c.visibleColumns));
  if (first == c.firstColumn) return;
  c.firstColumn = first;
  CurrentCellFromView();
  if (const platform::WindowHandle bar = RoomChild(kRoomColumnBar); bar != platform::kNoWindow) platform::SetScrollControlPosition(bar, first);
  RepaintRoomAssignment();
}

void ScrollGridRows(int pane, int firstRow) {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(pane);
  const int first = std::clamp(firstRow, 0, std::max(0, RoomPaneRows(pane) - s.shownRows[p]));
  if (first == s.firstRow[p]) return;
  s.firstRow[p] = first;
  SyncRowBar(pane);
  RepaintRoomAssignment();
}

void MoveCursorTo(int pane, int absoluteRow, int column) {
  RoomAssignmentState& s = RoomAssignment();
  ColumnView& c = Columns();
  const int n = std::max(1, ShownPeriodCount());
  // A column counts shown periods through the days: with 5 shown, column 13 is day 2 and the
  // fourth shown period.
  ScrollViewToCell(column / n, ShownPeriod(column % n));
  if (const platform::WindowHandle bar = RoomChild(kRoomColumnBar); bar != platform::kNoWindow && c.visibleColumns < c.totalColumns) {
    platform::SetScrollControlPosition(bar, c.firstColumn);
  }
  s.currentPane = pane;
  const std::size_t p = static_cast<std::size_t>(pane);
  s.firstRow[p] = services::ScrollToShow(s.firstRow[p], std::max(0, s.shownRows[p] - 1), absoluteRow);
  // Relative to the first row just chosen. The class is refreshed once pane, row and column agree,
  // and before the unit line and the grids are painted.
  s.currentRow = absoluteRow - s.firstRow[p];
  SyncRowBar(pane);
  RefreshCurrentClass();
  PaintRoomUnitLine(nullptr);
  RepaintRoomAssignment();
}

namespace {

void CursorLeft() {
  ColumnView& c = Columns();
  if (c.cursorOffset > 0) {
    --c.cursorOffset;
  } else if (c.firstColumn > 0) {
    --c.firstColumn;
  }
  CurrentCellFromView();
}

void CursorRight() {
  ColumnView& c = Columns();
  if (c.cursorOffset + 1 < c.visibleColumns && c.firstColumn + c.cursorOffset + 1 < c.totalColumns) {
    ++c.cursorOffset;
  } else if (c.firstColumn + c.visibleColumns < c.totalColumns) {
    ++c.firstColumn;
  }
  CurrentCellFromView();
}

void GoToUpperGridEnd() {
  RoomAssignmentState& s = RoomAssignment();
  s.currentPane = 0;
  const int last = std::max(0, s.unassignedSlots - 1);
  // Scrolls down only if needed: with 30 slots and 10 shown the first row becomes at least 20, and
  // the cursor lands on slot 29, counted from 0.
  s.firstRow[0] = std::max(s.firstRow[0], last - std::max(0, s.shownRows[0] - 1));
  s.currentRow = last - s.firstRow[0];
}

void GoToRoomGridStart(bool scrollToStart) {
  RoomAssignmentState& s = RoomAssignment();
  // Without room rows the cursor stays in the upper grid. Paging starts the room grid at its top;
  // the arrow key keeps its scroll position and takes the first visible row.
  if (s.roomRowCount == 0) return;
  s.currentPane = 1;
  if (scrollToStart) s.firstRow[1] = 0;
  s.currentRow = 0;
}

void CursorUp() {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(s.currentPane);
  if (s.currentRow > 0) {
    --s.currentRow;
  } else if (s.firstRow[p] > 0) {
    --s.firstRow[p];
  } else if (s.currentPane == 1) {
    GoToUpperGridEnd();
  }
}

void CursorDown() {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(s.currentPane);
  const int rows = RoomPaneRows(s.currentPane);
  if (s.currentRow + 1 < s.shownRows[p] && s.firstRow[p] + s.currentRow + 1 < rows) {
    ++s.currentRow;
  } else if (s.firstRow[p] + s.shownRows[p] < rows) {
    ++s.firstRow[p];
  } else if (s.currentPane == 0) {
    GoToRoomGridStart(false);
  }
}

void PageUp(bool toTop) {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(s.currentPane);
  // Paging moves the first row and leaves the cursor's place on the screen; only at the top of the
  // room grid does it pass to the upper one.
  if (s.firstRow[p] > 0) {
    s.firstRow[p] = toTop ? 0 : std::max(0, s.firstRow[p] - s.shownRows[p]);
  } else if (s.currentPane == 1) {
    GoToUpperGridEnd();
  }
}

void PageDown(bool toEnd) {
  RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(s.currentPane);
  const int last = std::max(0, RoomPaneRows(s.currentPane) - s.shownRows[p]);
  if (s.firstRow[p] < last) {
    s.firstRow[p] = toEnd ? last : std::min(last, s.firstRow[p] + s.shownRows[p]);
  } else if (s.currentPane == 0) {
    GoToRoomGridStart(true);
  }
}

}  // namespace

// The helpers above only change the state; bars, current class, unit line and grids are brought up
// to date once at the end. Both row bars are set, since a key can cross from one grid to the
// other. With Control, the page keys go to the first or last page. Other keys return before any of
// this.
void OnRoomFrameKey(int key, unsigned modifiers) {
  const bool control = (modifiers & platform::mod::kControl) != 0;
  switch (key) {
    case platform::key::kLeft: CursorLeft(); break;
    case platform::key::kRight: CursorRight(); break;
    case platform::key::kUp: CursorUp(); break;
    case platform::key::kDown: CursorDown(); break;
    case platform::key::kPageUp: PageUp(control); break;
    case platform::key::kPageDown: PageDown(control); break;
    default: return;
  }
  const ColumnView& c = Columns();
  if (const platform::WindowHandle bar = RoomChild(kRoomColumnBar); bar != platform::kNoWindow && c.visibleColumns < c.totalColumns) {
    platform::SetScrollControlPosition(bar, c.firstColumn);
  }
  SyncRowBar(0);
  SyncRowBar(1);
  RefreshCurrentClass();
  PaintRoomUnitLine(nullptr);
  RepaintRoomAssignment();
}

}  // namespace views
