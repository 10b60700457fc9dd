// The layout of the timetable editor: element lists with their bars and
// captions on top, the horizontal bar, two grids with the middle column
// between them and the unit strip at the bottom. Every size change, bar drag
// and size command lays the children out again here.
#include "views/editor_layout.h"

#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/window_positions.h"
#include "views/editor_state.h"
#include "views/horizontal_editor.h"
#include "views/layout_helpers.h"

namespace views {
namespace {

// The narrowest layout, in fixed-width characters. A wider window raises the horizontal zoom,
// while a narrower one is still laid out at this width. Two grids of kGridContentChars take 62 of
// the 79, which leaves 17 for the middle column and the borders.
constexpr int kLayoutChars = 79;
constexpr int kGridContentChars = 31;

// The highest and the lowest place of the horizontal bar in a client area
// of that height: the lists keep three lines, the grids seven and a half rows.
std::pair<int, int> SplitLimits(int he) {
  // The limits mirror the sums used elsewhere. At the first, LayoutEditorPanes computes a list
  // height of exactly three fixed lines; at the second, ChooseSplit gets a grid height of exactly
  // minimumGrid. The 10 is the 2 + 4 + 4 pixels of gaps that ChooseSplit subtracts one by one, so
  // a gap changed there must change here too.
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int minimumGrid = g.cellHeight * 15 / 2 + g.headerHeight;
  return {CaptionHeight() + 2 + 3 * FixedLineHeight() + 2, (he - 2 * e.stripRowHeight - 10) - minimumGrid};
}

// A client area that is too low is laid out at the minimum height, so its lower part falls below
// the visible edge instead of the panes being squeezed.
int LayoutHeight(int height) { return std::max(height, kMinimumGridLines * FontLineHeight() + 10); }

// The vertical split and the rows shown; returns the vertical zoom.
int ChooseSplit(platform::WindowHandle window, int he, int n, bool keepSplit) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int strip = 2 * e.stripRowHeight;
  const int listMinimum = 3 * FixedLineHeight();
  const auto [splitMin, splitMax] = SplitLimits(he);
  const int cellH = std::max(1, g.cellHeight);
  // A split of 0 means none has been chosen yet. The grid then asks for all n rows plus two more
  // and the header, and the lists get what is left.
  if (e.splitY == 0) {
    int rows = n;
    int gridHeight = (n + 2) * cellH + g.headerHeight;
    const int available = he - strip - 10 - (CaptionHeight() + 4);
    if (gridHeight + listMinimum > available) {
      // Fewer rows are shown when the lists would get less than three lines. With available 600,
      // listMinimum 48, a header of 40 and cells of 20, 30 periods would need 680, so rows becomes
      // 492 / 20 - 1 = 23 and gridHeight 24 * 20 + 40 = 520, leaving 80 for the lists.
      rows = std::max(1, (available - listMinimum - g.headerHeight - cellH) / cellH - 1);
      gridHeight = (rows + 1) * cellH + g.headerHeight;
    }
    e.visibleRows = rows;
    e.splitY = he - strip - 2 - 4 - gridHeight - 4;
    return 100;
  }
  // The record still holds the placement saved by the previous layout, because LayoutEditorPanes
  // saves the new one only at its end. The split therefore scales with the window: 300 at a saved
  // height of 900 becomes 200 at 600. With keepSplit the value in splitY is a chosen position and
  // is not scaled.
  const services::WindowPlacement saved = services::ReadWindowPlacement(kEditorPlacementRecord);
  if (!keepSplit && saved.height > 0) {
    e.splitY = e.splitY * platform::WindowRect(window).Height() / saved.height;
  }
  // The lower limit is applied last, so it wins if the two limits cross; std::clamp would need
  // them to be in order.
  e.splitY = std::max(splitMin, std::min(splitMax, e.splitY));
  const int gridHeight = he - strip - 2 - 4 - e.splitY - 4;
  // Two rows beyond the periods are set aside here as well. The result stays between 1 and n,
  // which also keeps the divisor below from being zero.
  e.visibleRows = std::max(1, std::min(n, (gridHeight - g.headerHeight) / cellH - 2));
  // When all the rows fit with height to spare, only the period rows are stretched. A grid height
  // of 400 with a header of 40, cells of 20 and 10 rows gives (400 - 40 - 40) * 100 / 200 = 160:
  // ten rows of 32, two plain rows of 20 and the header fill the 400 exactly.
  if ((e.visibleRows + 2) * cellH + g.headerHeight < gridHeight) {
    return (gridHeight - 2 * cellH - g.headerHeight) * 100 / (e.visibleRows * cellH);
  }
  return 100;
}

// Fits the scroll position and the cursor to the new number of rows, so it must run after
// ChooseSplit has set visibleRows. All days are shown; only the periods scroll vertically.
void PlaceScrollPosition(int n) {
  EditorState& e = Editor();
  const int days = model::DayCount();
  e.visibleDays = days;
  e.firstDay = services::ScrollToShow(0, days - 1, e.cursorDay);
  e.cursorColumn = e.cursorDay - e.firstDay;
  // The last first row that still fills the grid: 12 periods with 8 visible rows give 4. It is 0
  // when everything fits, which also hides the vertical bars below.
  const int maxFirst = std::max(0, n - e.visibleRows);
  e.firstRow = std::clamp(e.firstRow, 0, maxFirst);
  // A period that is not shown has index -1 and falls back to the first shown one. Writing
  // ShownPeriod(index) back to cursorPeriod then keeps the period and the cursor row in agreement.
  const int index = std::max(0, ShownIndexOfPeriod(e.cursorPeriod));
  e.firstRow = std::min(services::ScrollToShow(e.firstRow, e.visibleRows - 1, index), maxFirst);
  e.cursorRow = index - e.firstRow;
  e.cursorPeriod = ShownPeriod(index);
  // Both grids show the same rows, so their bars get the same range and position.
  for (int id : {kLeftGrid, kRightGrid}) {
    const platform::WindowHandle grid = EditorChild(id);
    if (grid == platform::kNoWindow) continue;
    platform::ScrollBarState vertical;
    vertical.maximum = maxFirst;
    vertical.position = e.firstRow;
    platform::SetScrollBar(grid, platform::ScrollBarKind::Vertical, vertical);
    platform::ShowWindowScrollBar(grid, platform::ScrollBarKind::Vertical, maxFirst > 0);
    platform::SetScrollBar(grid, platform::ScrollBarKind::Horizontal, platform::ScrollBarState{});
    platform::ShowWindowScrollBar(grid, platform::ScrollBarKind::Horizontal, false);
  }
}

// Bounds valid for the minimum widths, then adapted to the layout width.
void FitPaneBounds(int layoutWidth) {
  // The stored bounds are the right edges of the four panes, counted from the left, so each width
  // is the difference between neighbours.
  std::array<int, 4> b{};
  for (int i = 0; i < 4; ++i) b[i] = ListPaneBound(i);
  // One pane below its minimum discards the whole set for the defaults. Afterwards b[3] is at
  // least 512, so the division in the growing branch is sound.
  const bool valid = b[0] >= kMinimumPaneWidths[0] && b[1] >= b[0] + kMinimumPaneWidths[1] &&
                     b[2] >= b[1] + kMinimumPaneWidths[2] && b[3] >= b[2] + kMinimumPaneWidths[3];
  if (!valid) b = kDefaultPaneBounds;
  std::array<int, 4> width = {b[0], b[1] - b[0], b[2] - b[1], b[3] - b[2]};
  // Extra width is shared in proportion to the present widths. The defaults 84, 254, 424, 512 at a
  // layout width of 1024 grow by 512, which doubles them to 168, 508, 848, 1024.
  if (b[3] < layoutWidth) {
    const int grow = layoutWidth - b[3];
    for (int i = 0; i < 3; ++i) width[i] += grow * width[i] / b[3];
  } else {
    // Panes shrink in proportion to what they have above their minimum. Widths 184, 270, 270, 176
    // exceed the minimums by 388 in all; at a layout width of 706 the loss is 194, half of that,
    // so the first three lose 50 each and the last is left with 132.
    int excess = 0;
    for (int i = 0; i < 4; ++i) excess += width[i] - kMinimumPaneWidths[i];
    const int shrink = b[3] - layoutWidth;
    if (excess > 0) {
      for (int i = 0; i < 3; ++i) width[i] -= shrink * (width[i] - kMinimumPaneWidths[i]) / excess;
    }
  }
  b[0] = width[0];
  b[1] = b[0] + width[1];
  b[2] = b[1] + width[2];
  // The last pane takes whatever integer division left over, so the panes end exactly at the
  // layout width. The fitted bounds are stored, and the next layout and ListBarLimits start from
  // them.
  b[3] = layoutWidth;
  for (int i = 0; i < 4; ++i) SetListPaneBound(i, b[i]);
}

// Fills the gap between the two grids. It needs splitY, visibleRows and zoomedCellHeight to be set
// already, and y0 must match the top given to the grids for the period rows to line up.
void PlaceMiddleColumn(int layoutWidth, int gridWidth, int gridHeight, int zoom) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int fc = FixedCharWidth();
  const int lh = FontLineHeight();
  const int cw = FontCharWidth();
  int width = ScalePercent(13 * fc, zoom);
  // The column is 13 characters at the current zoom, or up to 18 if that is too narrow and the gap
  // allows it. With both character widths 8, a layout width of 632 and grids of 250, 104 is raised
  // to 632 - 500 - 8 = 124, not to 144.
  if (width < 18 * fc) width = std::min(layoutWidth - 2 * gridWidth - cw, 18 * fc);
  const int x = gridWidth + std::max(0, (layoutWidth - 2 * gridWidth - width) / 2);
  const int y0 = e.splitY + 6;
  e.boxes[39] = BoxFromEdges(x, y0, x + width, y0 + lh + 2);
  e.moveStatusBox = BoxFromEdges(gridWidth + 1, y0, layoutWidth - gridWidth - 1, y0 + g.headerHeight);
  const int j = 3 * lh / 2;
  // The header height left once box 39 and a button of one and a half lines are in place. With
  // ample room the button grows by one line and stays centred: lh 16 and a header of 90 give j 24,
  // k 48, an offset of 16 and a height of 40. When k is negative the button sits right below the
  // box.
  const int k = g.headerHeight - (j + lh + 2);
  int offset = 0;
  int buttonHeight = j;
  if (k >= 0) {
    if (k / 2 > lh / 2) {
      offset = k / 2 - lh / 2;
      buttonHeight = j + lh;
    } else {
      offset = k / 2;
    }
  }
  PlaceEditorChild(kRemainingButton, x, y0 + lh + 3 + offset, width, buttonHeight);
  PlaceEditorChild(kPeriodTimesPane, x, y0 + g.headerHeight, width, e.visibleRows * g.zoomedCellHeight + 1);
  e.unitListCaption = BoxFromEdges(x, y0 + g.headerHeight, x + width, y0 + g.headerHeight + lh);
  const int listTop = y0 + g.headerHeight + lh + 2;
  // Two lines at the bottom are kept for boxes 32 and 37. The maximum keeps the list height from
  // going negative in a low grid.
  const int listBottom = std::max(listTop, y0 + gridHeight - 2 * lh);
  PlaceEditorChild(kUnitList, x, listTop, width, listBottom - listTop);
  e.boxes[32] = BoxFromEdges(x, listBottom + 2, x + 4 * cw + 2, listBottom + 2 + lh + 2);
  e.boxes[37] = BoxFromEdges(x + 4 * cw + 2, listBottom + 2, x + width, listBottom + 2 + lh + 2);
}

// FitPaneBounds has to come first, because the lists, bars and captions below are all placed from
// the bounds it stores. From left to right the lists are subjects, teachers, groups and rooms,
// which is not the order of the kinds, so arrays indexed by kind such as paneStart look shuffled.
void PlaceListsAndCaptions(int layoutWidth, int listHeight) {
  EditorState& e = Editor();
  FitPaneBounds(layoutWidth);
  const int b0 = ListPaneBound(0), b1 = ListPaneBound(1), b2 = ListPaneBound(2), b3 = ListPaneBound(3);
  const int top = CaptionHeight() + 2;
  const int fc = FixedCharWidth();
  const int lh = FontLineHeight();
  PlaceEditorChild(kFirstListControl + model::kSubjects, 0, top, b0 - 2, listHeight);
  PlaceEditorChild(kFirstListControl + model::kTeachers, b0 + 6, top, b1 - b0 - 6, listHeight);
  PlaceEditorChild(kFirstListControl + model::kGroups, b1 + 6, top, b2 - b1 - 8, listHeight);
  PlaceEditorChild(kFirstListControl + model::kRooms, b2 + 6, top, b3 - b2 - 6, listHeight);
  for (int i = 0; i < 3; ++i) PlaceEditorChild(kFirstVerticalBar + i, ListPaneBound(i), 0, 4, e.splitY);
  const platform::WindowHandle preview = EditorChild(kMovePreviewPane);
  if (preview != platform::kNoWindow) {
    platform::MoveWindowTo(preview, {0, top, layoutWidth, top + listHeight}, platform::WindowVisible(preview));
  }
  const std::array<int, 4> paneStart = {0, b1 + 6, b2 + 6, b0 + 6};  // by kind
  for (int kind = 0; kind < 4; ++kind) PlaceEditorChild(kFirstCaptionLabel + kind, paneStart[kind], 0, 4 * fc - 2, CaptionHeight());
  // Each box is four and a half characters wide with half a character between the two. At fc 8 the
  // pair covers 0 to 36 and 40 to 76 from its start, ending 4 pixels before the pane bound.
  const int w = 9 * fc / 2;
  const int a = b2 - 10 * fc;
  e.boxes[0] = BoxFromEdges(a, 1, a + w, lh + 2);
  e.boxes[1] = BoxFromEdges(a + w + fc / 2, 1, a + 2 * w + fc / 2, lh + 2);
  const int t = b1 - 10 * fc;
  e.boxes[2] = BoxFromEdges(t, 1, t + w, lh + 2);
  e.boxes[3] = BoxFromEdges(t + w + fc / 2, 1, t + 2 * w + fc / 2, lh + 2);
  // The right ends of the captions, by kind. The teachers' caption stops before box 2, so that box
  // must be placed first.
  const std::array<int, 4> cut = {b0 - 2, b2 - 2, b3, e.boxes[2].left - 2};
  for (int kind = 0; kind < 4; ++kind) {
    const int left = paneStart[kind] + 4 * fc;
    // In a narrow pane the caption box becomes empty rather than inverted.
    e.kindCaptions[kind] = BoxFromEdges(left, 0, std::max(left, cut[kind]), lh);
  }
}

// These coordinates count from 0 rather than from a place in the frame. Boxes 6, 5 and 4 are hung
// leftwards from contentWidth, which leaves out the scroll bar, so they do not move when the bar
// appears.
void PlaceGridBoxes(int contentWidth) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int zc = g.zoomedFixedCharWidth;
  const int fc = FixedCharWidth();
  const int lh = FontLineHeight();
  const int top = g.headerHeight - lh - 3;
  const int bottom = g.headerHeight - 2;
  e.boxes[6] = BoxFromEdges(contentWidth - 3 * zc - 2, top, contentWidth, bottom);
  e.boxes[5] = BoxFromEdges(e.boxes[6].left - 4 * zc - 2, top, e.boxes[6].left, bottom);
  e.boxes[4] = BoxFromEdges(e.boxes[5].left - 4 * zc - 2, top, e.boxes[5].left, bottom);
  for (int i = 0; i < 7; ++i) e.boxes[7 + i] = BoxFromEdges(i * (fc + 1), top, (i + 1) * (fc + 1), bottom);
  e.boxes[14] = BoxFromEdges(0, 0, 2 * fc + 1, lh + 1);
  // The boxes follow each other with no gap, with widths in characters plus one pixel: at fc 8
  // they end at 33, 66, 91 and 116.
  const std::array<int, 4> ids = {34, 35, 36, 40};
  const std::array<int, 4> widths = {4, 4, 3, 3};
  int x = 0;
  for (int i = 0; i < 4; ++i) {
    e.boxes[ids[i]] = BoxFromEdges(x, 0, x + widths[i] * fc + 1, lh + 1);
    x += widths[i] * fc + 1;
  }
  const int gapRight = e.boxes[6].right;
  // Just under the last visible period row, in the height that ChooseSplit sets aside beyond those
  // rows.
  const int gapTop = g.headerHeight + e.visibleRows * g.zoomedCellHeight + 1;
  e.gapMinutesBox = BoxFromEdges(gapRight - 5 * FontCharWidth() - 2, gapTop, gapRight, gapTop + g.zoomedCellHeight);
}

}  // namespace

int& HorizontalLayoutMode() {
  static int mode = 0;
  return mode;
}

ColumnView& Columns() {
  static ColumnView columns;
  return columns;
}

// Narrower than the nonzero test in the view-position routines: mode 10 also works in columns but
// does not count as the horizontal form.
bool HorizontalFormOpen() { return HorizontalLayoutMode() >= 1 && HorizontalLayoutMode() <= 6; }

// Top and Bottom move as far as a page, not to the ends. With 5 days and first column 2, PageUp
// asks for -3, so the caller has to limit the result.
std::optional<int> ColumnScrollTarget(const platform::Message& m) {
  const int first = Columns().firstColumn;
  const int days = model::DayCount();
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: return first - 1;
    case platform::ScrollCode::LineDown: return first + 1;
    case platform::ScrollCode::PageUp: case platform::ScrollCode::Top: return first - days;
    case platform::ScrollCode::PageDown: case platform::ScrollCode::Bottom: return first + days;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: return m.scrollPosition;
    default: return std::nullopt;
  }
}

// BuildDayTables keeps the list sound and its count at least 1 whenever
// there are periods.
int ShownPeriodCount() {
  // The count comes from raw header bytes. Clamping it to the periods per day bounds the index
  // that ShownPeriod uses to read the list behind it.
  return std::clamp(services::ReadI32(model::Model().header.data() + model::kShownPeriodCountOffset), 0,
                    model::PeriodsPerDay());
}

int ShownPeriod(int index) {
  // An index out of range gives the nearest entry: with 6 shown periods, index 9 reads entry 5.
  // With a count of 0 the first entry is read.
  index = std::clamp(index, 0, std::max(0, ShownPeriodCount() - 1));
  return services::ReadI32(model::Model().header.data() + model::kShownPeriodsOffset + 4 * index);
}

int ShownIndexOfPeriod(int period) {
  const int n = ShownPeriodCount();
  for (int i = 0; i < n; ++i) {
    if (ShownPeriod(i) == period) return i;
  }
  return -1;
}

int CellOfColumn(int column) {
  // Columns run through the shown periods day by day, while cells count every period of a day.
  // With 6 of 8 periods shown, column 14 is day 2, index 2; if that entry is period 3, the cell is
  // 2 * 8 + 3 = 19. Columns past the end stay on the last day.
  const int n = std::max(1, ShownPeriodCount());
  const int day = std::min(column / n, model::DayCount() - 1);
  return day * model::PeriodsPerDay() + ShownPeriod(column % n);
}

// The scroll position plus the cursor offset is the source here, and cursorDay, cursorPeriod and
// currentCell are overwritten from it. To move the cursor to a given cell, go through
// ScrollViewToCell; setting cursorDay alone would be lost.
int CurrentCellFromView() {
  EditorState& e = Editor();
  if (HorizontalLayoutMode() != 0) {
    const ColumnView& c = Columns();
    const int n = std::max(1, ShownPeriodCount());
    const int column = c.firstColumn + c.cursorOffset;
    e.cursorDay = std::min(column / n, model::DayCount() - 1);
    e.cursorPeriod = ShownPeriod(column % n);
  } else {
    e.cursorDay = e.firstDay + e.cursorColumn;
    e.cursorPeriod = ShownPeriod(e.firstRow + e.cursorRow);
  }
  e.currentCell = e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
  return e.currentCell;
}

// The reverse of CurrentCellFromView: it turns a day and a period into a scroll position and an
// offset. A period that is not shown leads to the first shown one, so the returned cell can differ
// from the one asked for.
int ScrollViewToCell(int day, int period) {
  EditorState& e = Editor();
  const int i = std::max(0, ShownIndexOfPeriod(period));
  if (HorizontalLayoutMode() != 0) {
    ColumnView& c = Columns();
    const int column = i + day * std::max(1, ShownPeriodCount());
    c.firstColumn = services::ScrollToShow(c.firstColumn, c.visibleColumns - 1, column);
    c.cursorOffset = column - c.firstColumn;
  } else {
    e.firstDay = services::ScrollToShow(e.firstDay, model::DayCount() - 1, day);
    e.cursorColumn = day - e.firstDay;
    e.firstRow = services::ScrollToShow(e.firstRow, e.visibleRows - 1, i);
    e.cursorRow = i - e.firstRow;
  }
  SyncGridScrollBars();
  return CurrentCellFromView();
}

// Sends the message a dropped scroll thumb would cause, so the window's own scroll handling takes
// over the position. Nothing is sent when all columns or rows fit. In the vertical form only the
// left grid is told.
void SyncGridScrollBars() {
  const EditorState& e = Editor();
  platform::Message m;
  m.scrollCode = platform::ScrollCode::ThumbPosition;
  if (HorizontalLayoutMode() != 0) {
    const ColumnView& c = Columns();
    if (c.visibleColumns >= c.totalColumns || e.frame == platform::kNoWindow) return;
    m.id = platform::Msg::HScroll;
    m.scrollPosition = c.firstColumn;
    platform::SendMsg(e.frame, m);
    return;
  }
  const platform::WindowHandle grid = EditorChild(kLeftGrid);
  if (e.visibleRows >= ShownPeriodCount() || grid == platform::kNoWindow) return;
  m.id = platform::Msg::VScroll;
  m.scrollPosition = e.firstRow;
  platform::SendMsg(grid, m);
}

void RepaintUnitsPane() {
  // Acts on the move preview pane, and only while it is visible.
  const platform::WindowHandle pane = EditorChild(kMovePreviewPane);
  if (pane != platform::kNoWindow && platform::WindowVisible(pane)) platform::InvalidateWindow(pane);
}

int ListPaneBound(int i) { return services::pref::Int16(kPrefListPaneBounds + 2 * i); }
void SetListPaneBound(int i, int value) { services::pref::SetInt16(kPrefListPaneBounds + 2 * i, value); }

// A bar can move until a pane beside it reaches its minimum width, with the other bars held still.
// Bounds 168, 508, 848, 1024 give bar 1 the range 338 to 678; at the default bounds every range is
// a single point.
std::pair<int, int> ListBarLimits(int bar) {
  const int b0 = ListPaneBound(0), b1 = ListPaneBound(1), b2 = ListPaneBound(2), b3 = ListPaneBound(3);
  switch (bar) {
    case 0: return {kMinimumPaneWidths[0], b1 - kMinimumPaneWidths[1]};
    case 1: return {b0 + kMinimumPaneWidths[1], b2 - kMinimumPaneWidths[2]};
    default: return {b1 + kMinimumPaneWidths[2], b3 - kMinimumPaneWidths[3]};
  }
}

// The order matters: ChooseSplit sets splitY and visibleRows, the scroll position depends on
// those, and the Place functions read the zoomed sizes stored in between. The height passed in
// already excludes the status bar.
void LayoutEditorPanes(platform::WindowHandle window, int width, int height, int shownCount, bool keepSplit) {
  EditorState& e = Editor();
  EditorGeometry& g = e.geometry;
  const int n = std::max(1, shownCount);
  const int lh = FontLineHeight();
  const int fc = FixedCharWidth();
  const int minimumHeight = kMinimumGridLines * lh + 10;
  const int he = LayoutHeight(height);
  if (e.statusBar != platform::kNoWindow) platform::ShowWindowAs(e.statusBar, height < minimumHeight ? platform::ShowMode::Hide : platform::ShowMode::Normal);
  const int stripHeight = 2 * e.stripRowHeight + 2;

  const int verticalZoom = ChooseSplit(window, he, n, keepSplit);
  const int listHeight = e.splitY - 2 - (CaptionHeight() + 2);
  e.hitRowLimit = std::min(model::PeriodsPerDay(), e.visibleRows);
  Columns().totalColumns = model::DayCount() * n;
  PlaceScrollPosition(n);

  int zoom = 100;
  int layoutWidth = width;
  // Above 79 characters the zoom follows the width: at fc 8 the base is 632 pixels, so 948 gives
  // 150. The vertical zoom is separate, and the header height is not zoomed.
  if (width > kLayoutChars * fc) {
    zoom = width * 100 / (kLayoutChars * fc);
  } else {
    layoutWidth = kLayoutChars * fc;
  }
  g.zoomedFixedCharWidth = ScalePercent(fc, zoom);
  g.zoomedLabelWidth = ScalePercent(g.labelWidth, zoom);
  g.zoomedHeaderHeight = g.headerHeight;
  g.zoomedCellWidth = ScalePercent(g.cellWidth, zoom);
  g.zoomedCellHeight = ScalePercent(g.cellHeight, verticalZoom);
  const int contentWidth = ScalePercent(kGridContentChars * fc, zoom);
  // Room for the scroll bar is added under the same condition that makes PlaceScrollPosition show
  // it.
  const int gridWidth = contentWidth + (e.visibleRows < n ? platform::ScrollBarThickness() : 0) + 2;
  const int gridHeight = he - stripHeight - 4 - e.splitY - 4;

  const int cw = std::max(1, FontCharWidth());
  // The strip holds two rows of items six characters wide. With cw 8 and a layout width of 632
  // that is 608 / 48 = 12 per row, 24 in all. Every layout returns the strip to its first item.
  e.paneVisibleItems = std::max(2, 2 * ((layoutWidth - 3 * cw) / (6 * cw)));
  e.paneFirstItem = 0;
  PlaceEditorChild(kUnitPane, 0, he - stripHeight, layoutWidth, stripHeight);
  PlaceEditorChild(kLeftGrid, 0, e.splitY + 6, gridWidth, gridHeight);
  PlaceEditorChild(kRightGrid, layoutWidth - gridWidth, e.splitY + 6, gridWidth, gridHeight);
  PlaceEditorChild(kHorizontalBar, 0, e.splitY, layoutWidth, 4);
  PlaceMiddleColumn(layoutWidth, gridWidth, gridHeight, zoom);
  PlaceListsAndCaptions(layoutWidth, listHeight);
  PlaceGridBoxes(contentWidth);

  // The placement and the split are saved together, so the next rescaling in ChooseSplit compares
  // the split with the window height it belongs to.
  services::SaveWindowPlacement(kEditorPlacementRecord, window);
  services::pref::SetInt16(kPrefEditorSplitY, e.splitY);
  platform::InvalidateWindow(window);
  for (int id : {kLeftGrid, kRightGrid, kUnitPane, kPeriodTimesPane}) {
    const platform::WindowHandle child = EditorChild(id);
    if (child != platform::kNoWindow) platform::InvalidateWindow(child);
  }
}

std::pair<int, int> EditorSplitLimits() {
  const EditorState& e = Editor();
  // Without a frame both limits equal the present split, which leaves the bar no room to move.
  if (e.frame == platform::kNoWindow) return {e.splitY, e.splitY};
  return SplitLimits(LayoutHeight(platform::ClientRect(e.frame).Height() - e.statusBarHeight));
}

void RelayoutEditor() {
  const EditorState& e = Editor();
  // The horizontal form has its own layout, so it is handed over before anything here is measured.
  if (HorizontalFormOpen()) return RelayoutHorizontalEditor();
  if (e.frame == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(e.frame);
  LayoutEditorPanes(e.frame, client.Width(), client.Height() - e.statusBarHeight, ShownPeriodCount(), true);
}

}  // namespace views
