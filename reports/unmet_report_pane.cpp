// The grid pane of "Preferencias no respetadas" (ProgHorCuadroInf): the rows
// of the elements with the code and level in a label cell coloured by the
// element's level, the values of the shown columns, the totals under the
// last visible row; the header buttons sort, the bars scroll, a click
// selects a cell and the secondary button explains it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/unmet_preference_columns.h"
#include "reports/unmet_report_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/condition_names.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kPaneClass = "ProgHorCuadroInf";
constexpr int kLevelColourView = 11;
constexpr int kGeneralTip = 10;
constexpr int kStrTotalsRow = 4013;
constexpr int kStrOrderLabel = 478;  // "Orden: "
constexpr unsigned kCellText = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;


WindowHandle Frame(WindowHandle pane) { return platform::ParentOf(pane); }

std::string CodeLevelText(int kind, int element) {
  // FormatCodeLevel fills two fields of five bytes, the code and then the level. They are cut
  // apart while still in Windows-1252, where a character is one byte; in UTF-8 an accented letter
  // takes two and would shift the cut.
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  return platform::Utf8From1252(std::string(text, 5)) + " " + platform::Utf8From1252(std::string(text + 5, 5));
}

void FillCell(platform::Canvas& canvas, const platform::Rect& r, platform::ColourRef colour) {
  canvas.FillRect(r, platform::SolidBrush(colour));
}

// The label cell of a row: the element's level colour, or the selection or
// window colour.
void PaintRowLabel(platform::Canvas& canvas, const ReportGrid& g, int element, int top, bool selected) {
  // The rectangle starts one pixel in from the row's top and ends short of the margin, which
  // leaves the grid lines uncovered.
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  int background = -1;
  // SetElementColours takes a position in the kind's list order, hence the conversion from the
  // element number. A negative result means no colour for the element, and the window colours
  // below are used.
  if (!selected) background = ui::SetElementColours(canvas, g.kind, model::OrderPositionOf(g.kind, element), kLevelColourView);
  if (background < 0) {
    canvas.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
    background = static_cast<int>(platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window));
  }
  FillCell(canvas, r, static_cast<platform::ColourRef>(background));
  platform::Rect text = r;
  canvas.DrawText(text, CodeLevelText(g.kind, element), platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// The cells of the visible columns of a grid row (an element's, or the
// totals row) at the top; the selected cell in the selection colour.
void PaintRowCells(platform::Canvas& canvas, const ReportGrid& g, int valueRow, int top, int selectedColumn) {
  // valueRow is a row of g.values, which stays in element order, and not a position in the sorted
  // rows. selectedColumn counts from the first visible column, with -1 for none. The second test
  // stops at the last shown column when the pane is wider than the grid.
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int shown = g.firstColumn + j;
    // Position on screen becomes a column of the kind's full list through the keys, which skip
    // hidden columns.
    const int column = g.columnKeys[static_cast<std::size_t>(shown)];
    const bool totals = shown == g.ColumnCount() - 1;
    const int left = g.leftMargin + j * g.cellWidth;
    const platform::Rect r{left + 1, top + 1, left + g.cellWidth, top + g.cellHeight};
    const bool selected = j == selectedColumn;
    FillCell(canvas, r, platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window));
    canvas.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
    // The row stride is g.columns, all columns of the kind, and not ColumnCount(), the number
    // shown. With 40 columns of which 5 are shown, element 2 still starts at index 80.
    const std::uint16_t value = g.values[static_cast<std::size_t>(valueRow) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(column)];
    // Zeros are left blank so that broken conditions stand out, except in the totals column, where
    // a 0 is written.
    if (value == 0 && !totals) continue;
    platform::Rect text = r;
    canvas.DrawText(text, ReportValueText(g.kind, column, value), kCellText);
  }
}

std::string OrderText(const ReportGrid& g) {
  const std::vector<std::string> headers = ReportColumnHeaders(g.kind);
  // The low seven bits are the sort key: 0 for element order, n for column n - 1. The headers
  // begin with the corner text, so the key indexes them directly; key 3 gives header 3, which
  // belongs to column 2. A key past the end leaves the name empty.
  const int key = g.orderByte & 0x7F;
  const std::string header = key < static_cast<int>(headers.size()) ? headers[static_cast<std::size_t>(key)] : std::string();
  return services::LoadResString(kStrOrderLabel) + ((g.orderByte & kDescendingOrder) != 0 ? "D" : "A") + "-" + header;
}

// The labels over the grid for the selected cell.
void ShowSelectedCellLabels(WindowHandle frame, const ReportGrid& g, int element) {
  // The cursor is kept relative to the scroll position, so the first visible column is added back.
  // Column 0 stands in when the sum lies past the shown columns.
  const int shown = g.firstColumn + g.cursorColumn;
  const int column = shown < g.ColumnCount() ? g.columnKeys[static_cast<std::size_t>(shown)] : 0;
  platform::SetWindowTitle(platform::ChildById(frame, kRowNumberLabel), std::to_string(g.firstRow + g.cursorRow + 1));
  platform::SetWindowTitle(platform::ChildById(frame, kColumnNumberLabel), std::to_string(shown + 1));
  std::string condition;
  ui::LoadConditionAbbreviation(ReportColumnCodeList(g.kind)[static_cast<std::size_t>(column)], condition);
  platform::SetWindowTitle(platform::ChildById(frame, kConditionLabel), condition);
  char description[200] = {};
  model::DescribeElement(element, g.kind, description);
  platform::SetWindowTitle(platform::ChildById(frame, kElementLabel), platform::Utf8From1252(description));
  platform::SetWindowTitle(platform::ChildById(frame, kOrderLabel), OrderText(g));
}

void PaintTotalsRow(platform::Canvas& canvas, const ReportGrid& g) {
  // The totals sit directly under the space for the visible rows, so they keep their place while
  // the element rows scroll.
  const int top = g.topMargin + g.visibleRows * g.cellHeight;
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  FillCell(canvas, r, platform::SystemColour(platform::SysColour::Window));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  platform::Rect text = r;
  canvas.DrawText(text, services::LoadResString(kStrTotalsRow), platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine);
  PaintRowCells(canvas, g, g.TotalsRow(), top, -1);
}

void PaintRowOn(platform::Canvas& canvas, WindowHandle pane, int row, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = row - g.firstRow;
  // row is a position in the sorted rows. Rows outside the grid or scrolled out of view are passed
  // over, so callers may ask for them freely.
  if (row < 0 || row >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  // From here the element number is used, because the values are stored by element and sorting
  // moves only the keys.
  const int element = g.rowKeys[static_cast<std::size_t>(row)];
  const int top = g.topMargin + visibleRow * g.cellHeight;
  PaintRowLabel(canvas, g, element, top, selected);
  PaintRowCells(canvas, g, element, top, selected ? g.cursorColumn : -1);
  // Painting the selected row also refreshes the labels, the totals row and the scroll commands.
  // This is the one place that paints the totals, so a repaint that leaves out the selected row
  // does not redraw them.
  if (!selected) return;
  const WindowHandle frame = Frame(pane);
  ShowSelectedCellLabels(frame, g, element);
  PaintTotalsRow(canvas, g);
  services::EnableScrollCommands(platform::WindowMenu(frame), pane);
}

void OnPaintPane(WindowHandle pane) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  // The lines are drawn for cells that exist, so a grid smaller than the pane has no empty
  // squares.
  ui::DrawDayHourGrid(canvas, g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn),
                      std::min(g.visibleRows, g.RowCount() - g.firstRow), ui::kGridNoDays, ui::kGridNoPeriods);
  // Past the last element the row numbers run out of range and PaintRowOn ignores them.
  for (int r = 0; r < g.visibleRows; ++r) PaintRowOn(canvas, pane, g.firstRow + r, r == g.cursorRow);
  platform::EndPaint(pane, info);
}

// The visible cell under a point: false outside the cells.
bool CellAt(platform::Point p, int& column, int& row) {
  const ReportGrid& g = CurrentReportGrid();
  // The size tests guard the divisions below, for a mouse message that comes while the geometry is
  // unset.
  if (p.x < g.leftMargin || p.y < g.topMargin || g.cellWidth < 1 || g.cellHeight < 1) return false;
  // With a left margin of 85 and cells 41 wide, x = 130 gives (130 - 85) / 41 = 1, the second
  // visible column.
  column = (p.x - g.leftMargin) / g.cellWidth;
  row = (p.y - g.topMargin) / g.cellHeight;
  // A point on the totals row has row equal to visibleRows and is refused, so that row cannot be
  // selected. column and row are already written by then, so callers must not use them after a
  // false result.
  return column < g.visibleColumns && row < g.visibleRows && g.firstColumn + column < g.ColumnCount() &&
         g.firstRow + row < g.RowCount();
}

void OnClickPane(const Message& m) {
  // The frame handles the arrow keys and typed characters, so it must have the focus after a click
  // in the pane.
  platform::GiveFocus(Frame(m.window));
  int column = 0;
  int row = 0;
  if (CellAt(m.point, column, row)) MoveGridSelection(m.window, column, row, PaintPreferenceGridRow);
}

void OnRightClickPane(const Message& m) {
  // While a tip is showing, the button opens no second one.
  if (!ui::HoverTipShown().empty()) return;
  const ReportGrid& g = CurrentReportGrid();
  int column = 0;
  int row = 0;
  if (!CellAt(m.point, column, row)) {
    ui::ShowInfoTip(m.window, kGeneralTip, 0, m.point.x, m.point.y, 0);
    return;
  }
  // The tip is asked for by element and column of the full list, so the visible position is
  // translated through both key lists.
  ShowReportCellTip(m.window, g.rowKeys[static_cast<std::size_t>(g.firstRow + row)],
                    g.columnKeys[static_cast<std::size_t>(g.firstColumn + column)], m.point.x, m.point.y);
}

void OnMouseMovePane(const Message& m) {
  if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
  int column = 0;
  int row = 0;
  platform::SetCursorShape(CellAt(m.point, column, row) ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

std::intptr_t ProgHorCuadroInfWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintPane(m.window); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickPane(m); return 0;
    case Msg::RightButtonDown: OnRightClickPane(m); return 0;
    case Msg::MouseMove: OnMouseMovePane(m); return 0;
    case Msg::Command:
      // The header buttons are children of the pane, so their commands arrive here. The upper
      // bound comes from all columns of the kind, because a button keeps its id when other columns
      // are hidden.
      if (m.commandId >= kCornerButtonId && m.commandId < kFirstHeaderButtonId + static_cast<int>(ReportColumnCodeList(CurrentReportGrid().kind).size())) {
        SortByHeaderButton(m.window, m.commandId);
        // The pressed button took the focus; giving it back to the frame keeps the keyboard
        // working on the grid.
        platform::GiveFocus(Frame(m.window));
      }
      return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kUnmetReportCommand;
      return platform::DefaultProcedure(m);
    case Msg::Size: LayoutReportGrid(m.size.width, m.size.height); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterUnmetReportPane() {
  // The class stays registered after the report closes, so opening it again must not register it
  // twice.
  if (platform::WindowClassRegistered(kPaneClass)) return true;
  platform::WindowClass c;
  c.name = kPaneClass;
  c.procedure = ProgHorCuadroInfWndProc;
  return platform::RegisterWindowClass(c);
}

void PaintPreferenceGridRow(WindowHandle pane, int row, bool selected) {
  // Draws at once, outside a paint message. The selection code receives this function as a
  // callback, so a move can repaint single rows without invalidating the pane.
  platform::Canvas canvas = platform::WindowCanvas(pane);
  PaintRowOn(canvas, pane, row, selected);
}

void SortByHeaderButton(WindowHandle pane, int buttonId) {
  ReportGrid& g = CurrentReportGrid();
  // Without rows or columns the upper limits of the clamps below would be -1, under their lower
  // limit.
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  // This works only while the column button ids follow the corner button's id without a gap.
  const int key = buttonId - kCornerButtonId;  // 0 element order, n column n - 1
  // The keys of the selected cell are noted before sorting, so that the selection can follow its
  // element to the new row.
  const int rowKey = g.rowKeys[static_cast<std::size_t>(std::clamp(g.firstRow + g.cursorRow, 0, g.RowCount() - 1))];
  const int columnKey = g.columnKeys[static_cast<std::size_t>(std::clamp(g.firstColumn + g.cursorColumn, 0, g.ColumnCount() - 1))];
  // Pressing the button of the current order flips its direction; another button starts ascending.
  // Pressing column button 3 twice gives key 3 ascending, then key 3 descending.
  g.orderByte = static_cast<std::uint8_t>((g.orderByte & 0x7F) == key ? g.orderByte ^ kDescendingOrder : key);
  SortGridRowKeys();
  int column = 0;
  int row = 0;
  ScrollGridToKeys(rowKey, columnKey, column, row);
  g.cursorColumn = column;
  g.cursorRow = row;
  platform::InvalidateWindow(pane);
}

}  // namespace reports
