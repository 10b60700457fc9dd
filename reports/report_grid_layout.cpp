/*
 * Fits the current report grid to its pane and serves the pane's painting, hit testing, keys,
 * header buttons, menu states and cell tips. The functions work on the one ReportGrid that
 * CurrentReportGrid returns, where the cursor is counted from firstRow and firstColumn, not from
 * the start of the grid. LayoutReportGrid stores the visible counts that painting, hit testing and
 * the keys read, so it must run before them and again after a change of pane or cell size. The
 * arrow keys move the cursor inside the visible cells and at an edge send the pane a scroll
 * message instead.
 */
#include "reports/report_grid_layout.h"

#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "ui/condition_names.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

constexpr int kTutorshipCellWidth = 316;   // preferences: signed 16-bit pixels
constexpr int kTutorshipCellHeight = 318;
// Limits in character widths; ClampGridCellSize turns them into pixels with the current bold font.
constexpr int kMinCellChars = 30;
constexpr int kMaxCellChars = 40;

// A font measure of 0 counts as 1, so that the cell limits computed from it never shrink to
// nothing.
int GridCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int GridLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }

// At least 1, at most the count.
int FittedCount(int fit, int count) { return std::max(std::min(fit, count), 1); }


}  // namespace

// The order matters: SetGridScrollRanges needs the new visible counts and may change firstColumn,
// and the header buttons are placed from both.
void LayoutReportGrid(int clientWidth, int clientHeight) {
  ReportGrid& g = CurrentReportGrid();
  const int rowPitch = std::max(g.topMargin, 1);
  g.visibleRows = FittedCount((clientHeight - 2 * g.cellHeight) / rowPitch, g.RowCount());
  // The label column is taken off before dividing: 800 pixels with 8-pixel characters leave 800 -
  // 88 = 712, which hold 17 columns of 40 pixels.
  g.visibleColumns = FittedCount((clientWidth - kGridLabelChars * GridCharWidth()) / std::max(g.cellWidth, 1), g.ColumnCount());
  SetGridScrollRanges();
  PositionColumnHeaderButtons(platform::ChildById(services::ShellState().workWindow, kGridPaneId));
}

// Control ids run on from the corner button, so texts[1] gets 101, which is kFirstHeaderButtonId
// for column 0 of the kind's list. The 1 by 1 size is a placeholder until
// PositionColumnHeaderButtons moves the header buttons.
void CreateColumnHeaderButtons(platform::WindowHandle pane, const std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    platform::ControlTemplate t;
    t.kind = platform::ControlKind::Button;
    t.className = "BUTTON";
    t.text = texts[i];
    t.id = kCornerButtonId + static_cast<int>(i);
    t.style = i == 0 ? platform::kStyleVisible : 0;
    platform::CreateControl(pane, t, {0, 0, 1, 1});
  }
}

void PositionColumnHeaderButtons(platform::WindowHandle pane) {
  const ReportGrid& g = CurrentReportGrid();
  const int listColumns = static_cast<int>(GridColumnCodeList(g.kind).size());
  // Turns columnKeys round: for each column of the kind's list, its position among the shown
  // columns, or -1 when it is not shown.
  std::vector<int> shownAt(static_cast<std::size_t>(listColumns), -1);
  for (int j = 0; j < g.ColumnCount(); ++j) {
    const int column = g.columnKeys[static_cast<std::size_t>(j)];
    // A key outside the list is passed over, since it would index past the vector.
    if (column >= 0 && column < listColumns) shownAt[static_cast<std::size_t>(column)] = j;
  }
  for (int column = 0; column < listColumns; ++column) {
    const platform::WindowHandle button = platform::ChildById(pane, kFirstHeaderButtonId + column);
    if (button == platform::kNoWindow) continue;
    // Position within the visible columns: shown position 4 with firstColumn 3 gives 1, one cell
    // right of the margin. A column not shown stays negative and is hidden below.
    const int a = shownAt[static_cast<std::size_t>(column)] - g.firstColumn;
    if (a < 0 || a >= g.visibleColumns) {
      platform::ShowWindowAs(button, platform::ShowMode::Hide);
      continue;
    }
    const int x = g.leftMargin + a * g.cellWidth;
    platform::MoveWindowTo(button, {x, 0, x + g.cellWidth, g.cellHeight});
    platform::ShowWindowAs(button, platform::ShowMode::ShowNoActivate);
  }
}

// The painter gets rows counted from the start of the grid, while column, row and the stored
// cursor are relative to the first visible ones.
void MoveGridSelection(platform::WindowHandle pane, int column, int row, const GridRowPainter& paint) {
  ReportGrid& g = CurrentReportGrid();
  if (g.cursorRow < 0 || row + g.firstRow >= g.RowCount()) return;
  // The old row is painted while the cursor still points to it; after the two assignments its
  // position would be lost.
  paint(pane, g.cursorRow + g.firstRow, false);
  g.cursorColumn = column;
  g.cursorRow = row;
  paint(pane, g.cursorRow + g.firstRow, true);
}

void PaintReportGridPane(platform::WindowHandle pane, const GridCanvasRowPainter& paint,
                         const std::function<void(platform::Canvas& canvas)>& after) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  {
    // The inner block destroys the canvas before EndPaint closes the painting it belongs to.
    platform::Canvas dc = platform::BeginPaint(pane, info);
    const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
    for (int r = 0; r < rows; ++r) {
      // Rows here are relative to firstRow, unlike those given to a GridRowPainter. With cursorRow
      // at -1 the loop paints all visible rows unselected.
      if (r != g.cursorRow) paint(dc, r, false);
    }
    if (g.cursorRow >= 0 && g.cursorRow < rows) paint(dc, g.cursorRow, true);
    if (after) after(dc);
  }
  platform::EndPaint(pane, info);
}

bool ReportGridCellAt(platform::Point point, int& column, int& row) {
  const ReportGrid& g = CurrentReportGrid();
  const services::GridGeometry geometry{g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, g.cursorRow};
  // Only cells that exist can be hit: the visible counts are at least 1 even for an empty grid, so
  // they are cut to what remains after the first position.
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const std::uint32_t hit = services::GridCellAtPointIn(services::PackPoint(point.x, point.y), columns, rows, geometry);
  if (hit == services::kNoGridCell) return false;
  // The hit packs the column in the low 16 bits and the row in the high ones: 0x00020003 is column
  // 3, row 2. Both outputs stay untouched when the function returns false.
  column = static_cast<int>(hit & 0xFFFF);
  row = static_cast<int>(hit >> 16);
  return true;
}

GridRowStart BeginGridRowPaint(platform::Canvas& dc, int row, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int absolute = g.firstRow + row;
  // Nothing is drawn for a row outside the grid; the caller learns it from the key -1.
  if (row < 0 || absolute >= g.RowCount()) return {};
  // The top lies one pixel below the row's upper grid line: with topMargin 20 and cellHeight 18,
  // row 2 has its line at 56 and its top at 57.
  const GridRowStart start{g.rowKeys[static_cast<std::size_t>(absolute)], g.topMargin + row * g.cellHeight + 1};
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  dc.SelectFont(services::ShellState().fonts.boldFont);
  // An opaque background lets text drawn again cover what stood behind it.
  dc.SetBackMode(platform::BackMode::Opaque);
  if (selected) ui::DrawDayHourGrid(dc, g.leftMargin, 0, g.cellWidth, g.topMargin, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
  ui::DrawDayHourGrid(dc, g.leftMargin, start.top - 1, g.cellWidth, g.cellHeight, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
  return start;
}

void UpdateGridWindowMenu(platform::WindowHandle window, const GridCellBounds& bounds, bool colourTable) {
  const platform::MenuHandle menu = platform::WindowMenu(window);
  if (menu == platform::kNoMenu) return;
  const ReportGrid& g = CurrentReportGrid();
  const auto enable = [menu](int id, bool on) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  };
  // Each size command is greyed once its bound is reached, so a width equal to maxWidth disables
  // 1532 but leaves 1533 enabled if minWidth is smaller.
  enable(1532, g.cellWidth < bounds.maxWidth);
  enable(1533, g.cellWidth > bounds.minWidth);
  enable(1534, g.cellHeight < bounds.maxHeight);
  enable(1535, g.cellHeight > bounds.minHeight);
  for (int id = 1732; id <= 1734; ++id) enable(id, colourTable);
  services::EnableScrollCommands(menu, platform::ChildById(window, kGridPaneId));
  platform::RedrawMenuBar(window);
}

// The cursor is changed only through MoveGridSelection; the scroll messages carry no cursor. As
// ScrollGridPane changes just the first position, the selection then stays at the same place in
// the pane and falls on a neighbouring cell.
bool MoveGridCursorByKey(platform::WindowHandle pane, int key, const GridRowPainter& paint, int modifiers) {
  const ReportGrid& g = CurrentReportGrid();
  const bool control = (modifiers & platform::mod::kControl) != 0;
  const auto scroll = [pane](platform::Msg id, platform::ScrollCode code) {
    platform::Message m;
    m.id = id;
    m.scrollCode = code;
    platform::SendMsg(pane, m);
  };
  // Both tests are needed: the next cell must be inside the visible part and must exist in the
  // grid.
  const bool moreRight = g.cursorColumn + 1 < g.visibleColumns && g.firstColumn + g.cursorColumn + 1 < g.ColumnCount();
  const bool moreDown = g.cursorRow + 1 < g.visibleRows && g.firstRow + g.cursorRow + 1 < g.RowCount();
  switch (key) {
    case platform::key::kPageUp: scroll(platform::Msg::VScroll, platform::ScrollCode::PageUp); return true;
    case platform::key::kPageDown: scroll(platform::Msg::VScroll, platform::ScrollCode::PageDown); return true;
    case platform::key::kHome:
      if (control) return false;
      MoveGridSelection(pane, g.cursorColumn, 0, paint);
      return true;
    case platform::key::kEnd:
      if (control) return false;
      // In an empty grid this asks for row -1, but MoveGridSelection does nothing there as long as
      // cursorRow is negative.
      MoveGridSelection(pane, g.cursorColumn, std::min(g.visibleRows, g.RowCount() - g.firstRow) - 1, paint);
      return true;
    case platform::key::kLeft:
      if (g.cursorColumn > 0) MoveGridSelection(pane, g.cursorColumn - 1, g.cursorRow, paint);
      else scroll(platform::Msg::HScroll, platform::ScrollCode::LineUp);
      return true;
    case platform::key::kRight:
      if (moreRight) MoveGridSelection(pane, g.cursorColumn + 1, g.cursorRow, paint);
      else scroll(platform::Msg::HScroll, platform::ScrollCode::LineDown);
      return true;
    case platform::key::kUp:
      if (g.cursorRow > 0) MoveGridSelection(pane, g.cursorColumn, g.cursorRow - 1, paint);
      else scroll(platform::Msg::VScroll, platform::ScrollCode::LineUp);
      return true;
    case platform::key::kDown:
      if (moreDown) MoveGridSelection(pane, g.cursorColumn, g.cursorRow + 1, paint);
      else scroll(platform::Msg::VScroll, platform::ScrollCode::LineDown);
      return true;
    default: return false;
  }
}

void ShowReportCellTip(platform::WindowHandle owner, int element, int column, int x, int y) {
  const ReportGrid& g = CurrentReportGrid();
  const int kind = ReportRecordKind(g.kind);
  const std::span<const std::uint8_t> codes = GridColumnCodeList(g.kind);
  // The column is an index into the kind's list, like the values in columnKeys, so a visible
  // column has to be translated before the call.
  if (element < 0 || element >= model::ElementCountOfKind(kind) || column < 0 || column >= static_cast<int>(codes.size())) return;
  const std::string description = ui::ElementDescription(kind, element);
  if (description.empty()) return;
  std::string condition;
  ui::LoadConditionAbbreviation(codes[static_cast<std::size_t>(column)], condition);
  ui::ShowTextTip(owner, {x, y}, kCellTipChars, platform::Utf8From1252(description) + "\n" + condition);
}

void ClampGridCellSize() {
  const int cw = GridCharWidth();
  const int lh = GridLineHeight();
  // With 8-pixel characters and 16-pixel lines the width is kept within 240 to 320 and the height
  // within 16 to 32, with 240 by 24 as the fallback. The half line is cut to whole pixels, so a
  // line of 15 gives 22.
  const platform::Size cell = KeepSavedGridCellSize(
      {kTutorshipCellWidth, kTutorshipCellHeight, {kMinCellChars * cw, kMaxCellChars * cw, lh, 2 * lh}, kMinCellChars * cw, 3 * lh / 2});
  ReportGrid& g = CurrentReportGrid();
  g.leftMargin = cw;
  g.topMargin = 0;
  g.cellWidth = cell.width;
  g.cellHeight = cell.height;
}

}  // namespace reports
