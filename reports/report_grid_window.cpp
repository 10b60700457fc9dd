/*
 * Runs the child pane in which a report frame shows the current report grid, from creation and
 * sizing to clicks, painting and scrolling. The grid functions share CurrentReportGrid(), and
 * SetGridCells must have set its margins and cell size before FitGridToPane divides the pane by
 * them. Cursor positions count from the first row and column shown, so the key lookups add those
 * back. A cell size changed in the preferences does not reach the grid until a caller sets the
 * cells again.
 */
#include "reports/report_grid_window.h"

#include <algorithm>

#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"
#include "ui/type_ahead.h"

namespace reports {

// The first row is read at each call, not when the painter is made, so one painter stays right
// after scrolling: absolute row 12 with first row 10 paints visible row 2.
GridRowPainter AbsoluteRowPainter(const GridPaneRowPainter& paint) {
  return [paint](platform::WindowHandle, int absoluteRow, bool selected) {
    paint(nullptr, absoluteRow - CurrentReportGrid().firstRow, selected);
  };
}

void CreateGridPane(platform::WindowHandle frame, const char* className, int top) {
  platform::WindowSpec pane;
  pane.className = className;
  pane.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll |
               platform::kStyleVScroll;
  pane.parent = frame;
  pane.id = kGridPaneId;
  pane.rect = {0, top, 1, top + 1};
  platform::CreateAppWindow(pane);
}

void PlaceGridPane(platform::WindowHandle frame, int top, platform::Size client) {
  const platform::WindowHandle pane = platform::ChildById(frame, kGridPaneId);
  // Without a pane there is nothing to place. The bottom stays at least a pixel below `top` when
  // the client area is shorter than the header.
  if (pane != platform::kNoWindow) platform::MoveWindowTo(pane, {0, top, client.width, std::max(client.height, top + 1)});
}

std::intptr_t GridHeaderColours(const platform::Message& m) {
  m.controlColour->text = platform::SystemColour(platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(platform::SysColour::Window);
  return 1;
}

platform::Size KeepSavedGridCellSize(const SavedGridCellSize& saved) {
  const GridCellBounds& b = saved.bounds;
  const auto kept = [](int value, int low, int high, int fallback) {
    if (value >= low && value <= high) return value;
    // With bounds 10 to 50, a saved 60 becomes 20 if that is the default, but 50 if the default is
    // 0. A nonzero default is taken as it is, so it must lie within the bounds.
    return fallback != 0 ? fallback : std::clamp(value, low, high);
  };
  const int width = kept(services::pref::Int16(saved.widthPreference), b.minWidth, b.maxWidth, saved.defaultWidth);
  const int height = kept(services::pref::Int16(saved.heightPreference), b.minHeight, b.maxHeight, saved.defaultHeight);
  services::pref::SetInt16(saved.widthPreference, width);
  services::pref::SetInt16(saved.heightPreference, height);
  return {width, height};
}

void StepGridCellSize(int command, int widthPreference, int heightPreference, const GridCellBounds& b) {
  const int width = services::pref::Int16(widthPreference);
  const int height = services::pref::Int16(heightPreference);
  switch (command) {
    case 1532: services::pref::SetInt16(widthPreference, std::min(width + 1, b.maxWidth)); break;
    case 1533: services::pref::SetInt16(widthPreference, std::max(width - 1, b.minWidth)); break;
    case 1534: services::pref::SetInt16(heightPreference, std::min(height + 1, b.maxHeight)); break;
    default: services::pref::SetInt16(heightPreference, std::max(height - 1, b.minHeight)); break;
  }
  ui::MarkEnvironmentModified();
}

void SetGridCells(int charWidth, int lineHeight, int cellWidth, int cellHeight) {
  ReportGrid& g = CurrentReportGrid();
  // Multiplying before halving keeps the half character: width 7 gives 147 / 2 = 73, plus 1 is 74.
  g.leftMargin = 21 * charWidth / 2 + 1;
  g.topMargin = 5 * lineHeight + 1;
  g.cellWidth = cellWidth;
  g.cellHeight = cellHeight;
}

void FitGridToPane(platform::WindowHandle pane, int spareWidth, int spareHeight) {
  if (pane == platform::kNoWindow) return;
  ReportGrid& g = CurrentReportGrid();
  const platform::Rect outer = platform::WindowRect(pane);
  const int bar = platform::ScrollBarThickness();
  // A pane 400 pixels high with margin 81, nothing spare, a 17-pixel bar and 20-pixel cells shows
  // 302 / 20 = 15 rows. The max keeps a cell height of 0 from dividing.
  const int rows = (outer.bottom - outer.top - g.topMargin - spareHeight - bar) / std::max(g.cellHeight, 1);
  const int columns = (outer.right - outer.left - g.leftMargin - spareWidth - bar) / std::max(g.cellWidth, 1);
  // The lower limit of 1 is applied last, so it wins over a count of 0 in an empty grid. Both
  // visible counts must be stored before the scroll ranges are derived from them.
  g.visibleRows = std::max(std::min(rows, g.RowCount()), 1);
  g.visibleColumns = std::max(std::min(columns, g.ColumnCount()), 1);
  SetGridScrollRanges();
  platform::InvalidateWindow(pane);
}

int GridCursorRowKey() {
  const ReportGrid& g = CurrentReportGrid();
  const int i = g.firstRow + g.cursorRow;
  return g.cursorRow >= 0 && i < g.RowCount() ? g.rowKeys[static_cast<std::size_t>(i)] : -1;
}

int GridCursorColumnKey() {
  const ReportGrid& g = CurrentReportGrid();
  const int j = g.firstColumn + g.cursorColumn;
  return g.cursorColumn >= 0 && j < g.ColumnCount() ? g.columnKeys[static_cast<std::size_t>(j)] : -1;
}

int TypeAheadGridRowKey(int kind, int character) {
  const ReportGrid& g = CurrentReportGrid();
  const int n = g.RowCount();
  const int from = g.firstRow + g.cursorRow;
  // Running k from 1 to n - 1 leaves out the cursor's row: with 5 rows and the cursor on 3, the
  // order is 4, 0, 1, 2. With no rows the loop is not entered, so nothing is divided by 0.
  for (int k = 1; k < n; ++k) {
    const int key = g.rowKeys[static_cast<std::size_t>((from + k) % n)];
    if (ui::ElementStartsWith(kind, key, character)) return key;
  }
  return -1;
}

void GoToGridKeys(platform::WindowHandle pane, int rowKey, int columnKey, const GridRowPainter& paint) {
  ReportGrid& g = CurrentReportGrid();
  int column = 0;
  int row = 0;
  // A result of 0 also covers a key not found; column and row then hold the cursor's own cell, so
  // the move below goes nowhere new. After a scroll they are relative to the new first row and
  // column.
  if (ScrollGridToKeys(rowKey, columnKey, column, row) != 0) {
    g.cursorColumn = column;
    g.cursorRow = row;
    platform::InvalidateWindow(pane);
    platform::InvalidateWindow(platform::ParentOf(pane));
    return;
  }
  MoveGridSelection(pane, column, row, paint);
}

void ClickGridPane(const platform::Message& m, platform::WindowHandle focus, const GridRowPainter& paint) {
  platform::GiveFocus(focus);
  int column = 0;
  int row = 0;
  if (ReportGridCellAt(m.point, column, row)) MoveGridSelection(m.window, column, row, paint);
}

bool HandleGridPaneMessage(const platform::Message& m, const std::function<void()>& layout, const GridPaneRowPainter& paint) {
  switch (m.id) {
    case platform::Msg::Size: layout(); return true;
    case platform::Msg::Paint:
      PaintReportGridPane(m.window, [&paint](platform::Canvas& dc, int row, bool selected) { paint(&dc, row, selected); });
      return true;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ScrollGridPane(m); return true;
    default: return false;
  }
}

}  // namespace reports
