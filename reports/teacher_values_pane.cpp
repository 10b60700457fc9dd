// The grid pane of "Valores en horario de los Profesores" (ProgHorCuadroVal):
// a row per teacher with its code and level, the values of the shown
// columns (a broken condition in the colour of marked values, or after "*"),
// the totals under the visible rows; the header buttons sort, the bars
// scroll, a click selects and the secondary button explains a cell.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/teacher_values.h"
#include "reports/teacher_values_internal.h"
#include "reports/teacher_values_window.h"
#include "reports/unmet_preference_columns.h"
#include "reports/unmet_report_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/condition_names.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kValuesPaneClass = "ProgHorCuadroVal";
constexpr int kTeacherColourView = 12;
constexpr int kMarkedValuesPair = 4;
constexpr int kMarkedValuesView = 9;
constexpr int kValuesGeneralTip = 10;
constexpr int kStrValuesTotals = 4013;
constexpr int kStrValuesOrder = 478;  // "Orden: "
constexpr int kValuesSelectionStyle = 1;
constexpr int kValuesPlainStyle = 0;
constexpr int kTotalsLabelChars = 8;
constexpr unsigned kValueCellText = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;
constexpr unsigned kValueLabelText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix;
// Menu items that follow the selection and the selected cell.
constexpr int kInvertSelection = 1229;
constexpr int kSaveSelection = 1873;
constexpr int kRecoverCurrentSelection = 1245;
constexpr int kSetValues = 1867;


// The values lie row after row, g.columns to a row, whatever the order or number of the columns
// shown. The row is a teacher index or the totals row, never a position on screen. With 55
// columns, teacher 3 and column 2 give 3 * 55 + 2 = 167.
std::uint16_t ValueAt(const ReportGrid& g, int row, int column) {
  return g.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(column)];
}

// A teacher's figure: "DiCGS" shows its two figures joined by a hyphen.
std::string ValueFigureText(int column, std::uint16_t value) {
  const int figure = value & kValueCount;
  // The low four bits come first, then the next four: a figure of 83 (0x53) shows as "3-5".
  if (column == kValueGroupDistance) return std::to_string(figure & 15) + "-" + std::to_string(figure >> 4 & 15);
  return std::to_string(figure);
}

// The teacher column: the teacher's element colour, or the colours of its
// style (selected row or selected teacher); the code, then the level.
void PaintTeacherCell(platform::Canvas& canvas, const ReportGrid& g, int teacher, int top, bool selectedRow) {
  // The row under the cursor and a teacher in the active selection get the same highlight, so only
  // a plain row can take its element colour.
  const int style = selectedRow ? kValuesSelectionStyle : (IsTeacherSelected(teacher) ? kValuesSelectionStyle : kValuesPlainStyle);
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  int background = -1;
  if (style == kValuesPlainStyle) {
    background = ui::SetElementColours(canvas, model::kTeachers, model::OrderPositionOf(model::kTeachers, teacher), kTeacherColourView);
  }
  // A negative background means that no colour has been set, either because the row is highlighted
  // or because SetElementColours gave none; the system colours then take over.
  if (background < 0) {
    services::SetSystemColours(canvas, style);
    background = static_cast<int>(platform::SystemColour(style == kValuesSelectionStyle ? platform::SysColour::Highlight : platform::SysColour::Window));
    // Painting also recounts the selection and refreshes its label, so the label follows changes
    // that merely repaint the pane. ShowValuesSelectionCount walks through all the teachers, which
    // makes this more than a drawing step.
    ShowValuesSelectionCount();
  }
  canvas.FillRect(r, platform::SolidBrush(static_cast<platform::ColourRef>(background)));
  char text[16] = {};
  model::FormatCodeLevel(model::kTeachers, teacher, text);
  const int cw = ValuesGridCharWidth();
  // The code gets five and a half characters of width and the level the rest. With a character
  // width of 8 the level starts at 11 * 8 / 2 = 44.
  platform::Rect code{0, top + 1, 11 * cw / 2, top + g.cellHeight};
  // The formatted text has fixed places: characters 0 to 4 are the code, 5 to 9 the level. The
  // buffer is zeroed and holds 16, so both pieces lie inside it.
  canvas.DrawText(code, platform::Utf8From1252(std::string(text, 5)), kValueLabelText);
  platform::Rect level{11 * cw / 2, top + 1, g.leftMargin - 1, top + g.cellHeight};
  canvas.DrawText(level, platform::Utf8From1252(std::string(text + 5, 5)), kValueLabelText);
}

// One value cell: a broken condition in the colours of marked values when
// they are on (not for the selected cell), else after "*".
void PaintValueCell(platform::Canvas& canvas, const platform::Rect& r, int column, std::uint16_t value, bool selectedCell) {
  const bool marked = (value & kValueMark) != 0;
  int background = -1;
  if (marked && !selectedCell) background = ui::SetKindColours(canvas, kMarkedValuesPair, kMarkedValuesView);
  // This must be worked out before the fallback below fills in a background, since a negative one
  // is the sign that the mark has no colour of its own. A marked cell that is selected therefore
  // shows the star as well, for example "*3".
  const bool starred = marked && background < 0;
  if (background < 0) {
    services::SetSystemColours(canvas, selectedCell ? kValuesSelectionStyle : kValuesPlainStyle);
    background = static_cast<int>(platform::SystemColour(selectedCell ? platform::SysColour::Highlight : platform::SysColour::Window));
  }
  canvas.FillRect(r, platform::SolidBrush(static_cast<platform::ColourRef>(background)));
  platform::Rect text = r;
  canvas.DrawText(text, (starred ? "*" : "") + ValueFigureText(column, value), kValueCellText);
}

std::string ValuesOrderText(const ReportGrid& g) {
  const std::vector<std::string> headers = ReportColumnHeaders(kTeacherValuesKind);
  // The low seven bits are the header's index, 0 for the teacher column and c + 1 for value column
  // c; the descending flag is tested apart. An index beyond the headers gives an empty name. Key 3
  // in descending order reads "D-" and header 3.
  const std::size_t key = static_cast<std::size_t>(g.orderByte & 0x7F);
  const std::string header = key < headers.size() ? headers[key] : std::string();
  return services::LoadResString(kStrValuesOrder) + ((g.orderByte & kDescendingOrder) != 0 ? "D" : "A") + "-" + header;
}

void EnableValuesItem(platform::MenuHandle menu, int id, bool on) {
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

// The text is compared first because these labels are refreshed on every paint of the selected
// row; setting an equal title would only cause needless redrawing.
void SetLabel(WindowHandle frame, int id, const std::string& text) {
  const WindowHandle label = platform::ChildById(frame, id);
  if (platform::WindowTitle(label) != text) platform::SetWindowTitle(label, text);
}

// The menu items that follow the selection and the selected column.
void UpdateValuesMenu(WindowHandle frame) {
  const TeacherValuesState& s = TeacherValues();
  const platform::MenuHandle menu = platform::WindowMenu(frame);
  services::EnableScrollCommands(menu, s.pane);
  const bool active = s.selectionCount != 0;
  EnableValuesItem(menu, kInvertSelection, active);
  EnableValuesItem(menu, kSaveSelection, active);
  // Offered only when some teacher still carries mark bit 0 and no selection is active, the same
  // test that ActivateWhenPresent makes before it acts.
  EnableValuesItem(menu, kRecoverCurrentSelection, (s.presenceBits & 1) != 0 && !active);
  // Both conditions are also checked in SetValuesOfSelection, so the item and the command agree on
  // which cells can be set.
  EnableValuesItem(menu, kSetValues, CurrentValuesTeacher() > 0 && IsSettableValueColumn(SelectedValueColumn()));
}

// The labels, the totals and the menu for the selected row.
void ShowSelectedRowDetails(platform::Canvas& canvas, const ReportGrid& g, int teacher) {
  const WindowHandle frame = TeacherValues().frame;
  char description[200] = {};
  model::DescribeElement(teacher, model::kTeachers, description);
  SetLabel(frame, kElementLabel, platform::Utf8From1252(description));
  // The totals start one pixel under the last visible row: a top margin of 20 and 10 rows of 16
  // give 20 + 160 + 1 = 181. PaintTeacherValuesRow works out the same position for the figures, so
  // the two must change together.
  const int totalsTop = g.topMargin + g.cellHeight * g.visibleRows + 1;
  services::SetSystemColours(canvas, kValuesPlainStyle);
  // Only the strip under the teacher column is cleared here; the cells of the totals are filled
  // one by one in PaintTeacherValuesRow.
  canvas.FillRect({0, totalsTop, g.leftMargin - 1, totalsTop + g.cellHeight - 1}, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  platform::Rect label{0, totalsTop, kTotalsLabelChars * ValuesGridCharWidth(), totalsTop + g.cellHeight - 1};
  canvas.DrawText(label, services::LoadResString(kStrValuesTotals), kValueLabelText);
  SetLabel(frame, kOrderLabel, ValuesOrderText(g));
  UpdateValuesMenu(frame);
}

// The selected cell's labels: row and column numbers, the condition's name.
void ShowValuesCellLabels(const ReportGrid& g, int shown, int column) {
  const WindowHandle frame = TeacherValues().frame;
  // The cursor row counts from the first visible row, so both are added: first row 40 and cursor
  // row 3 show as 44.
  SetLabel(frame, kRowNumberLabel, std::to_string(g.firstRow + g.cursorRow + 1));
  // The number shown is the place among the columns in view order, while the condition's name is
  // looked up by the column's key; the two differ when some columns are hidden.
  SetLabel(frame, kColumnNumberLabel, std::to_string(shown + 1));
  std::string name;
  // If no name is loaded, the label keeps its previous text.
  if (ui::LoadConditionAbbreviation(ValueColumnCodeList()[static_cast<std::size_t>(column)], name) > 0) {
    SetLabel(frame, kConditionLabel, name);
  }
}

}  // namespace

// The row is a position in the sorted list. Positions outside the list or out of view are ignored,
// so callers may pass them without checking. The row under the cursor also brings the labels, the
// menu and the totals up to date.
void PaintTeacherValuesRow(platform::Canvas& canvas, int row, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = row - g.firstRow;
  if (row < 0 || row >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  // From here on the values are read by teacher, not by position, because sorting moves only the
  // keys and not the values.
  const int teacher = g.rowKeys[static_cast<std::size_t>(row)];
  const int top = g.topMargin + visibleRow * g.cellHeight;
  PaintTeacherCell(canvas, g, teacher, top, selected);
  if (selected) ShowSelectedRowDetails(canvas, g, teacher);
  const int totalsTop = g.topMargin + g.cellHeight * g.visibleRows + 1;
  // The loop stops at the edge of the view or at the last shown column, whichever comes first, so
  // the column keys are never read past their end.
  for (int v = 0; v < g.visibleColumns && g.firstColumn + v < g.ColumnCount(); ++v) {
    const int shown = g.firstColumn + v;
    const int column = g.columnKeys[static_cast<std::size_t>(shown)];
    const int left = g.leftMargin + v * g.cellWidth + 1;
    const bool selectedCell = selected && v == g.cursorColumn;
    PaintValueCell(canvas, {left, top + 1, left + g.cellWidth - 1, top + g.cellHeight}, column, ValueAt(g, teacher, column), selectedCell);
    if (selectedCell) ShowValuesCellLabels(g, shown, column);
    // The totals are the same for every row, so they are drawn with the selected row alone.
    if (!selected) continue;
    // PaintValueCell may have left marked or highlight colours in the canvas, so the plain ones
    // are set again before each total.
    services::SetSystemColours(canvas, kValuesPlainStyle);
    const platform::Rect total{left, totalsTop, left + g.cellWidth - 1, totalsTop + g.cellHeight - 1};
    canvas.FillRect(total, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    platform::Rect text = total;
    // The total is printed as stored, without the count mask, the star or the two-figure form used
    // for a teacher's cell.
    canvas.DrawText(text, std::to_string(ValueAt(g, g.TotalsRow(), column)), kValueCellText);
  }
}

namespace {

void OnPaintValuesPane(WindowHandle pane) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  // The lines cover only cells that hold data: with 30 rows, the first visible at 25 and room for
  // 10, 5 rows are ruled.
  ui::DrawDayHourGrid(canvas, g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn),
                      std::min(g.visibleRows, g.RowCount() - g.firstRow), ui::kGridNoDays, ui::kGridNoPeriods);
  // This may run past the last teacher when the list is short; PaintTeacherValuesRow skips those
  // positions.
  for (int r = 0; r < g.visibleRows; ++r) PaintTeacherValuesRow(canvas, g.firstRow + r, r == g.cursorRow);
  platform::EndPaint(pane, info);
}

// The visible cell under a point: false outside the cells.
bool ValuesCellAt(platform::Point p, int& column, int& row) {
  const ReportGrid& g = CurrentReportGrid();
  // The margins are tested before dividing because integer division rounds towards zero, and a
  // point just left of the cells would otherwise land in column 0. The size tests prevent a
  // division by zero before the grid is laid out.
  if (p.x < g.leftMargin || p.y < g.topMargin || g.cellWidth < 1 || g.cellHeight < 1) return false;
  // With a left margin of 84 and cells 40 wide, x = 170 gives 86 / 40 = column 2. Column and row
  // are relative to the view, and they may be written even when the result is false.
  column = (p.x - g.leftMargin) / g.cellWidth;
  row = (p.y - g.topMargin) / g.cellHeight;
  return column < g.visibleColumns && row < g.visibleRows && g.firstColumn + column < g.ColumnCount() && g.firstRow + row < g.RowCount();
}

void OnClickValuesPane(const Message& m) {
  platform::GiveFocus(TeacherValues().frame);
  int column = 0;
  int row = 0;
  if (!ValuesCellAt(m.point, column, row)) return;
  // The selection is extended before the cursor moves, because ExtendValuesSelection starts from
  // the row that is still selected. After the move it would find target and position equal and do
  // nothing.
  ExtendValuesSelection(CurrentReportGrid().firstRow + row, m.modifiers);
  MoveValuesGridSelection(column, row);
}

void OnRightClickValuesPane(const Message& m) {
  // While a tip is showing, the click opens no other one.
  if (!ui::HoverTipShown().empty()) return;
  const ReportGrid& g = CurrentReportGrid();
  int column = 0;
  int row = 0;
  if (!ValuesCellAt(m.point, column, row)) {
    ui::ShowInfoTip(m.window, kValuesGeneralTip, 0, m.point.x, m.point.y, 0);
    return;
  }
  // The tip is asked for by teacher and column key, so the place in the view is first turned into
  // a position and then into a key.
  ShowReportCellTip(m.window, g.rowKeys[static_cast<std::size_t>(g.firstRow + row)], g.columnKeys[static_cast<std::size_t>(g.firstColumn + column)],
                    m.point.x, m.point.y);
}

void OnMouseMoveValuesPane(const Message& m) {
  if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
  int column = 0;
  int row = 0;
  platform::SetCursorShape(ValuesCellAt(m.point, column, row) ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

// A header button: the same order again turns it round; the selected
// teacher and column stay selected.
void SortValuesByHeader(WindowHandle pane, int buttonId) {
  ReportGrid& g = CurrentReportGrid();
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  // The corner button gives key 0, the order by teacher column, and the button of value column c
  // gives c + 1.
  const int key = buttonId - kCornerButtonId;
  // Teacher and column are taken by key before sorting, since the same position may hold another
  // teacher afterwards.
  const int teacher = CurrentValuesTeacher();
  const int columnKey = SelectedValueColumn();
  // The stored byte equals the plain key only when that order is ascending. Pressing header 5
  // repeatedly therefore goes from ascending to descending and back, and a different header starts
  // ascending.
  g.orderByte = static_cast<std::uint8_t>(g.orderByte == key ? key | kDescendingOrder : key);
  SortGridRowKeys();
  SelectValuesCell(teacher, columnKey);
  platform::InvalidateWindow(pane);
  platform::GiveFocus(TeacherValues().frame);
}

}  // namespace

void CreateValuesHeaderButtons(WindowHandle pane) {
  CreateColumnHeaderButtons(pane, ReportColumnHeaders(kTeacherValuesKind));
  const platform::Font font = platform::StockFontOf(platform::StockFont::Variable);
  // The loop includes kValueColumns because the corner button comes before the buttons of the
  // columns.
  for (int k = 0; k <= kValueColumns; ++k) platform::SetControlFont(platform::ChildById(pane, kCornerButtonId + k), font);
  const ReportGrid& g = CurrentReportGrid();
  // The corner button spans the teacher cell, five and a half characters of code and five of
  // level: 21 * 8 / 2 = 84 pixels with a character width of 8.
  platform::MoveWindowTo(platform::ChildById(pane, kCornerButtonId), {0, 0, 21 * ValuesGridCharWidth() / 2, g.cellHeight});
}

namespace {

std::intptr_t ProgHorCuadroValWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintValuesPane(m.window); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickValuesPane(m); return 0;
    case Msg::RightButtonDown: OnRightClickValuesPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveValuesPane(m); return 0;
    case Msg::Command:
      // The upper bound is included: ids run from the corner button to the button of the last
      // value column.
      if (m.commandId >= kCornerButtonId && m.commandId <= kCornerButtonId + kValueColumns) SortValuesByHeader(m.window, m.commandId);
      return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kTeacherValuesCommand;
      services::ShellState().viewFlags &= ~1;
      return platform::DefaultProcedure(m);
    case Msg::Size: LayoutReportGrid(m.size.width, m.size.height); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterTeacherValuesPane() {
  // Windows refuses to register the same class name twice, so a class already registered counts as
  // success and the window can be opened again.
  if (platform::WindowClassRegistered(kValuesPaneClass)) return true;
  platform::WindowClass c;
  c.name = kValuesPaneClass;
  c.procedure = ProgHorCuadroValWndProc;
  return platform::RegisterWindowClass(c);
}

// Draws directly on the window, outside a paint message, so a single row can be refreshed without
// invalidating the whole pane.
void PaintValuesGridRow(WindowHandle pane, int row, bool selected) {
  platform::Canvas canvas = platform::WindowCanvas(pane);
  PaintTeacherValuesRow(canvas, row, selected);
}

}  // namespace reports
