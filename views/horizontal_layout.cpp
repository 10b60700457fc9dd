// The layout of the horizontal form: the column count that fits the width
// (the cells widen when every column fits), the four grids stacked by the
// layout mode or by the dragged bars, the found-element row, the side panel
// with the unit list, the unit strip along the bottom and the header boxes.
#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "platform/window_bar_state.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_state.h"
#include "views/horizontal_editor.h"
#include "views/layout_helpers.h"

namespace views {
namespace {

// The least width the layout works with, in fixed character widths. A narrower window is laid out
// as if it were this wide.
constexpr int kHorizontalLayoutChars = 40;

int CaptionCharWidth() { return std::max(1, services::ShellState().fonts.boldCharWidth); }

// A grid with one row.
int OneRowHeight() {
  // The extra 1 belongs to the grid height formula in StackHorizontalGrids, which gives this same
  // value for one row. The zoomed cell height must already be set, so LayoutHorizontalEditor
  // assigns it before the grids are stacked.
  const EditorGeometry& g = Editor().geometry;
  return g.headerHeight + g.zoomedCellHeight + 1;
}

// The floor of 1 matters because RowsOfMode divides by this value.
int CellHeight() { return std::max(1, Editor().geometry.zoomedCellHeight); }

// The rows of each grid from the layout mode; mode 6 falls back to 5 when
// its bounds do not fit the available height.
std::array<int, 4> RowsOfMode() {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int a = e.availableGridHeight;
  const int m = OneRowHeight();
  const int h = CellHeight();
  std::array<int, 4> rows = {1, 1, 1, 1};
  // The mode is held by reference, so the fallback below changes the stored layout mode and not
  // just this pass.
  int& mode = HorizontalLayoutMode();
  if (mode == kLayoutCustom) {
    const int b1 = HorizontalGridBound(0), b2 = HorizontalGridBound(1), b3 = HorizontalGridBound(2);
    // A bound is the y of a grid's bottom edge, and a 4 pixel bar follows it. Each grid therefore
    // needs one row's height after the bar above it, and below the last bar both the teachers grid
    // and the found-element row must fit, hence 2 * m.
    if (b1 >= m && b2 >= b1 + m + 4 && b3 >= b2 + m + 4 && a >= b3 + 2 * m + 4) {
      // This inverts the height formula of StackHorizontalGrids. With a header of 20 and cells of
      // 16, m is 37, and a bound of 69 gives (69 - 37) / 16 + 1 = 3 rows, whose height is again 20
      // + 48 + 1 = 69.
      rows[0] = (b1 - m) / h + 1;
      rows[1] = (b2 - m - b1 - 4) / h + 1;
      rows[2] = (b3 - m - b2 - 4) / h + 1;
      // The last grid takes what the whole rows of the first three leave over. 5 * m covers one
      // row in each of the four grids plus the found-element row, and 16 covers the three bars and
      // the gap below the grids.
      rows[3] = (a - (rows[0] + rows[1] + rows[2] - 3) * h - 5 * m - 16) / h + 1;
    } else {
      mode = kLayoutStandard;
    }
  }
  if (mode != kLayoutCustom) {
    // The rows left once four grids and the found-element row have one row each. With 600
    // available, a header of 20 and cells of 16 this is (600 - 80 - 100 - 26) / 16 = 24.
    const int spare = (a - 5 * h - 5 * g.headerHeight - 26) / h;
    if (mode >= 1 && mode <= 4) {
      // Modes 1 to 4 give all spare rows to one grid and leave the others at one row. With 24
      // spare rows, mode 2 makes the groups grid 25 rows high.
      rows[static_cast<std::size_t>(mode - 1)] = spare + 1;
    } else {
      // The total is spare + 4 rows, as in modes 1 to 4. The teachers grid takes the odd row: 25
      // spare rows give 2, 12, 2 and 13.
      rows = {2, spare / 2, 2, spare - spare / 2};
    }
  }
  // In a low window spare can be zero or negative. Each grid still keeps one row, even if the
  // stack then grows past the available height.
  for (int& r : rows) r = std::max(1, r);
  return rows;
}

// Step 10: the header boxes of every grid, in grid coordinates.
void PlaceHeaderBoxes() {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int cw = FontCharWidth();
  const int fc = FixedCharWidth();
  const int lh = FontLineHeight();
  int x = g.zoomedLabelWidth + 2;
  // Places a box at x and moves x to its right edge, so the order of the calls below is the order
  // of the boxes from left to right.
  const auto next = [&](int box, int width) {
    e.boxes[static_cast<std::size_t>(box)] = BoxFromEdges(x, 0, x + width, lh + 1);
    x += width;
  };
  next(4, 4 * cw + 1);
  next(5, 4 * cw + 1);
  next(6, 4 * cw + 1);
  x += 3;
  for (int box = 7; box <= 13; ++box) next(box, cw + 1);
  x += 3;
  next(14, 2 * cw + 1);
  // The second series starts again at the left edge of box 9, so it covers the same strip as the
  // boxes from 9 on. Its widths count fixed-width characters.
  x = e.boxes[9].left;
  for (const auto& [box, chars] : {std::pair{34, 4}, std::pair{35, 4}, std::pair{36, 3}, std::pair{40, 3}}) next(box, chars * fc + 1);
  const int left = e.boxes[40].right + 3 * cw;
  e.positionBox = BoxFromEdges(left, 0, left + 4 * CaptionCharWidth(), CaptionHeight());
}

// Step 6: the column bar when not every column fits, scrolled as little as
// shows the cursor column from the first; the zoom that widens the cells
// when they all do.
int FitColumns(int layoutWidth, int sideWidth, int fixedWidth, int n) {
  // Returns the zoom in percent. It also settles the first column, the visible count and the
  // cursor offset, and it may lower availableGridHeight, so it has to run before the grids are
  // stacked.
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  ColumnView& c = Columns();
  // The cursor's column counted over all days, with n columns a day. A negative period index is
  // raised to 0, the first shown column of that day.
  const int current = std::max(0, ShownIndexOfPeriod(e.cursorPeriod)) + n * e.cursorDay;
  const platform::WindowHandle bar = EditorChild(kColumnScrollBar);
  if (c.visibleColumns < c.totalColumns) {
    const int h = platform::ScrollBarThickness();
    e.availableGridHeight -= h;
    PlaceEditorChild(kColumnScrollBar, g.labelWidth, e.availableGridHeight, c.visibleColumns * g.cellWidth, h);
    // The cap keeps the last page full: with 40 columns of which 12 are visible, the first column
    // is at most 28.
    c.firstColumn = std::min(services::ScrollToShow(0, c.visibleColumns - 1, current), c.totalColumns - c.visibleColumns);
    if (bar != platform::kNoWindow) {
      platform::SetScrollControl(bar, 0, c.totalColumns - c.visibleColumns, 0, c.firstColumn);
      platform::ShowWindowAs(bar, platform::ShowMode::ShowNoActivate);
    }
    c.cursorOffset = current - c.firstColumn;
    return 100;
  }
  c.firstColumn = 0;
  c.visibleColumns = c.totalColumns;
  c.cursorOffset = current;
  if (bar != platform::kNoWindow) platform::ShowWindowAs(bar, platform::ShowMode::Hide);
  // The usable width as a percentage of the unzoomed grid width, never below 100. For example 928
  // usable pixels and 20 columns of 30 plus 100 fixed give 92800 / 700 = 132.
  return std::max(100, (layoutWidth - sideWidth - 4 - CaptionCharWidth()) * 100 / std::max(1, c.totalColumns * g.cellWidth + fixedWidth));
}

}  // namespace

// The three bounds are 16-bit preferences, two bytes apart, indexed by the grid above the bar.
int HorizontalGridBound(int k) { return services::pref::Int16(kPrefHorizontalGridBounds + 2 * k); }
void SetHorizontalGridBound(int k, int value) { services::pref::SetInt16(kPrefHorizontalGridBounds + 2 * k, value); }

// A result of 0 means that no size is saved, and the layout then keeps the cell width it already
// has. Negative values count as 0.
int SavedHorizontalCellWidth() { return std::max(0, services::pref::Int16(kPrefHorizontalCellWidth)); }
int SavedHorizontalCellHeight() { return std::max(0, services::pref::Int16(kPrefHorizontalCellHeight)); }

// Keeps a dragged bar where the grids on both sides still have one row. With m = 37 and the second
// bound at 200, the first bar stops at 159. The lower limit is applied last, so it wins when the
// range is empty.
int ClampHorizontalGridBound(int k, int value) {
  const int m = OneRowHeight();
  const int a = Editor().availableGridHeight;
  const int b1 = HorizontalGridBound(0), b2 = HorizontalGridBound(1), b3 = HorizontalGridBound(2);
  switch (k) {
    case 0: return std::max(m, std::min(value, b2 - m - 4));
    case 1: return std::max(b1 + m + 4, std::min(value, b3 - m - 4));
    // Below the last bar there must be room for the teachers grid and the found-element row.
    default: return std::max(b2 + m + 4, std::min(value, a - 2 * m - 4));
  }
}

bool CanRaiseHorizontalGridBound(int k) {
  if (k < 0 || k > model::kRooms) return false;  // the bars under the subjects, groups and rooms grids
  const EditorGeometry& g = Editor().geometry;
  const int twoRows = g.headerHeight + 2 * CellHeight();
  // The grid above the bar must have at least two rows to give one up. For the later bars the 5 is
  // the grid's extra pixel plus the 4 pixels of the bar above.
  if (k == 0) return HorizontalGridBound(0) >= twoRows + 1;
  return HorizontalGridBound(k) >= HorizontalGridBound(k - 1) + twoRows + 5;
}

bool CanLowerHorizontalGridBound(int k) {
  if (k < 0 || k > model::kRooms) return false;  // the bars under the subjects, groups and rooms grids
  const EditorGeometry& g = Editor().geometry;
  const int twoRows = g.headerHeight + 2 * CellHeight();
  if (k < 2) return HorizontalGridBound(k + 1) >= HorizontalGridBound(k) + twoRows + 5;
  // The teachers grid needs two rows here and the found-element row one: two headers, three cells,
  // one extra pixel for each grid and the 4 pixel bar.
  return Editor().availableGridHeight >= HorizontalGridBound(2) + 2 * g.headerHeight + 3 * CellHeight() + 6;
}

// Works down from y = 0 and returns the y at which the found-element row belongs, 2 pixels below
// the last grid.
int StackHorizontalGrids() {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int gridWidth = e.gridAreaWidth;
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  const std::array<int, 4> rows = RowsOfMode();
  int y = 0;
  for (int kind = 0; kind < 4; ++kind) {
    const std::size_t k = static_cast<std::size_t>(kind);
    e.gridRows[k] = rows[k];
    const int height = g.headerHeight + rows[k] * CellHeight() + 1;
    PlaceEditorChild(kFirstKindGrid + kind, 0, y, gridWidth, height);
    const int count = model::ElementCountOfKind(kind);
    const platform::WindowHandle grid = EditorChild(kFirstKindGrid + kind);
    if (grid != platform::kNoWindow) {
      platform::ScrollBarState bar;
      // The scroll range counts first rows, not elements: 30 elements in 12 rows give a maximum of
      // 18.
      bar.maximum = std::max(0, count - rows[k]);
      bar.position = std::clamp(e.firstGridRow[k], 0, bar.maximum);
      platform::SetScrollBar(grid, platform::ScrollBarKind::Vertical, bar);
      platform::ShowWindowScrollBar(grid, platform::ScrollBarKind::Vertical, count > rows[k]);
      platform::EnableWindowScrollBar(grid, platform::ScrollBarKind::Vertical, !KindPinned(kind));
    }
    const auto side = [&](int box, int top) { e.boxes[static_cast<std::size_t>(box)] = BoxFromEdges(gridWidth + 2, top, gridWidth + 2 + 6 * cw, top + lh + 1); };
    if (kind == model::kGroups) {
      side(0, y);
      side(1, y + lh + 3);
    } else if (kind == model::kRooms) {
      side(39, y);
    } else if (kind == model::kTeachers) {
      side(2, y);
      side(3, y + lh + 3);
    }
    y += height;
    if (kind < 3) {
      // The bound is written in every mode, so a drag starts from the bars as they stand. In the
      // custom mode it also snaps a dragged bound to whole rows, and the next layout reads the
      // same rows back.
      SetHorizontalGridBound(kind, y);
      PlaceEditorChild(kFirstGridBar + kind, 0, y, gridWidth, 4);
      y += 4;
    } else {
      y += 2;
    }
  }
  return y;
}

// The order of steps matters: the unit strip fixes the available height, FitColumns may reduce it
// and yields the zoom, the zoomed sizes follow, and the grids, side panel and header boxes are
// placed from those.
void LayoutHorizontalEditor(platform::WindowHandle window, int width, int height, int shownCount) {
  EditorState& e = Editor();
  EditorGeometry& g = e.geometry;
  ColumnView& c = Columns();
  const int n = std::max(1, shownCount);
  if (SavedHorizontalCellWidth() > 0) g.cellWidth = SavedHorizontalCellWidth();
  if (SavedHorizontalCellHeight() > 0) g.cellHeight = SavedHorizontalCellHeight();
  g.cellWidth = std::max(1, g.cellWidth);
  g.cellHeight = std::max(1, g.cellHeight);
  c.totalColumns = model::DayCount() * n;
  const int lh = FontLineHeight();
  const int cw = FontCharWidth();
  const int minimumHeight = kMinimumGridLines * lh;
  const int he = std::max(height, minimumHeight);
  if (e.statusBar != platform::kNoWindow) {
    platform::ShowWindowAs(e.statusBar, height < minimumHeight ? platform::ShowMode::Hide : platform::ShowMode::ShowNoActivate);
  }
  const int layoutWidth = std::max(width, kHorizontalLayoutChars * FixedCharWidth());
  const int strip = 2 * e.stripRowHeight;
  PlaceEditorChild(kUnitPane, 0, he - strip, layoutWidth, strip);
  e.availableGridHeight = he - strip - 2;
  // The strip has two rows of items, each item six characters wide, with three characters kept
  // free. A width of 800 and characters of 7 give 2 * (779 / 42) = 36 items.
  e.paneVisibleItems = std::max(2, 2 * ((layoutWidth - 3 * cw) / (6 * cw)));
  e.paneFirstItem = 0;

  const int scrollBar = platform::ScrollBarThickness();
  const int side = scrollBar + 4 * cw;
  const int fixed = g.labelWidth + scrollBar + 2;
  // A first count at the unzoomed width, which may exceed the number of columns. FitColumns cuts
  // it down.
  c.visibleColumns = std::max(1, (layoutWidth - side - 4 - fixed) / g.cellWidth);
  const int zoom = FitColumns(layoutWidth, side, fixed, n);

  g.zoomedFixedCharWidth = ScalePercent(FixedCharWidth(), zoom);
  g.zoomedLabelWidth = ScalePercent(g.labelWidth, zoom);
  g.zoomedCellWidth = std::max(1, ScalePercent(g.cellWidth, zoom));
  g.zoomedHeaderHeight = g.headerHeight;
  g.zoomedCellHeight = g.cellHeight;
  // The widened width is what gets saved, so the next layout starts from it through
  // SavedHorizontalCellWidth.
  services::pref::SetInt16(kPrefHorizontalCellWidth, g.zoomedCellWidth);
  services::pref::SetInt16(kPrefHorizontalCellHeight, g.zoomedCellHeight);
  // The cell width is rounded before it is multiplied, so the grid's width matches the cells that
  // PaintHorizontalRow draws.
  e.gridAreaWidth = ScalePercent(fixed, zoom) + c.visibleColumns * g.zoomedCellWidth;
  const int gw = e.gridAreaWidth;
  CurrentCellFromView();

  e.boxes[32] = BoxFromEdges(gw + 2, 2, gw + 2 + 6 * cw, lh + 3);
  e.boxes[37] = BoxFromEdges(gw + 2, lh + 5, std::min(layoutWidth, gw + 2 + side), 2 * lh + 6);
  e.unitListCaption = BoxFromEdges(gw + 2, 2 * lh + 8, gw + 2 + side, 3 * lh + 9);

  const int y = StackHorizontalGrids();
  const int rowHeight = OneRowHeight();
  PlaceEditorChild(kFoundRowGrid, 0, y, gw - scrollBar, rowHeight);
  PlaceEditorChild(kUnitList, gw + 2, 3 * lh + 11, side, std::max(1, y - 2 - (3 * lh + 11)));
  e.moveStatusBox = BoxFromEdges(gw - scrollBar + 2, y, std::min(layoutWidth, gw + 12 * cw - scrollBar), y + rowHeight);
  PlaceEditorChild(kRemainingButton, e.moveStatusBox.left, e.moveStatusBox.top, e.moveStatusBox.Width(), e.moveStatusBox.Height());
  e.boxes[43] = BoxFromEdges(gw + 1, 0, layoutWidth, y - 1);
  PlaceHeaderBoxes();

  UpdateEditorCheckMarks();
  services::SaveWindowPlacement(kHorizontalPlacementRecord, window);
  UpdateHorizontalView();
  platform::InvalidateWindow(window);
  for (int id = kFirstKindGrid; id <= kFoundRowGrid; ++id) {
    if (const platform::WindowHandle grid = EditorChild(id); grid != platform::kNoWindow) platform::InvalidateWindow(grid);
  }
}

// Does nothing before the frame exists. The status bar's height is taken off because the layout
// expects the height above it.
void RelayoutHorizontalEditor() {
  const EditorState& e = Editor();
  if (e.frame == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(e.frame);
  LayoutHorizontalEditor(e.frame, client.Width(), client.Height() - e.statusBarHeight, ShownPeriodCount());
}

}  // namespace views
