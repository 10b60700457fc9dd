// The grid ProgHorClaLis of the class-teacher window and its names column
// ProgHorClaNom: one row per element of the row kind in display order, one
// cell per class; the cursor walked by keys, clicks, the wheel and the
// scroll bars, with the header fields, the current elements and the block
// view following it; the tips and hover texts of the cells and areas.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/class_teacher_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_row_texts.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/type_ahead.h"
#include "ui/wheel_scrolling.h"

namespace blocks {
namespace {

using platform::Canvas;
using platform::Message;
using platform::Msg;
using platform::Rect;

// NoPrefix keeps an ampersand in a name drawn as it is, instead of turning it into an underline
// for the next letter.
constexpr unsigned kClassCellFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr unsigned kNumberText = platform::kTextRight | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kTipEmptyClassCell = 10;
constexpr int kStrTeacherNames = 13134;  // the names column in the teachers' classes
constexpr int kStrSubjectNames = 13135;  // the names column in the subjects' teachers
constexpr int kStrTeacherValue = 13130;  // the header's teacher value
constexpr int kStrSubjectValue = 13131;  // the header's subject value
constexpr int kStrColumnNumber = 13132;  // the header's column number
constexpr int kHoverRestTicks = 4;       // 800 ms of the 200 ms hover timer
constexpr int kHoverShownTicks = 150;    // 30 s
constexpr int kTipChars = 60;
// One bit for each mode within the context menu preference, so the menu can be on for the
// teachers' classes and off for the subjects' teachers.
constexpr std::uint8_t kTeachersContextBit = 0x20;
constexpr std::uint8_t kSubjectsContextBit = 0x40;

// Returned by reference: the grid and the names column read the same scroll position, cursor and
// row height, so a change made through it moves both.
ui::ListViewState& GridView() { return ClassTeacherWindow().view; }

void UseSystemColours(Canvas& dc, bool highlight) {
  dc.SetTextColour(platform::SystemColour(highlight ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(highlight ? platform::SysColour::Highlight : platform::SysColour::Window));
}

// The cursor outranks the element's own colours. The range test stands before SetElementColours
// and short-circuits, so an invalid element is not looked up; a negative result from that call
// also falls back to the system colours.
void UseElementColours(Canvas& dc, int kind, int element, bool cursor) {
  if (cursor || element < 0 || element >= model::ElementCountOfKind(kind) ||
      ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) < 0) {
    UseSystemColours(dc, cursor);
  }
}

// Fills with the canvas's current back colour, so one of the colour functions must have run first.
void Fill(Canvas& dc, const Rect& r) { dc.FillRect(r, platform::SolidBrush(dc.BackColour())); }

// Takes text in code page 1252 and converts it only here. Callers can therefore cut it by bytes
// beforehand: substr(0, 5) is five whole characters, which would not hold for UTF-8.
void DrawAt(Canvas& dc, int left, int right, int top, int bottom, const std::string& cp1252, unsigned format = kClassCellFormat) {
  Rect r{left, top, right, bottom};
  dc.DrawText(r, platform::Utf8From1252(cp1252), format);
}

// A cell: the abbreviation and, 11 half character widths on (12 or 13
// when the cell is wider), the level text.
void DrawClassCell(Canvas& dc, const Rect& cell, int kind, int element, bool cursor) {
  UseElementColours(dc, kind, element, cursor);
  Fill(dc, cell);
  // A negative element still gets its background, which is how the cursor shows on a column that
  // has no class.
  if (element < 0) return;
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, false);
  const int cw = ClassCharWidth();
  // Twice the cell width over the character width gives the width in half characters; 6 of them
  // are kept back for the level. With cw 8, a cell of 68 pixels gives 17 - 6 = 11, so the level
  // starts 44 pixels in; one of 76 gives 19 - 6 = 13, so 52.
  const int halves = std::clamp((cell.right - cell.left) * 2 / cw - 6, 11, 13);
  const int levelAt = cell.left + halves * cw / 2;
  DrawAt(dc, cell.left + 2, levelAt, cell.top, cell.bottom, parts.first.substr(0, 5));
  DrawAt(dc, levelAt, cell.right, cell.top, cell.bottom, parts.level.substr(0, 5));
}

void PaintGridRow(Canvas& dc, int visibleRow, const Rect& client) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const ui::ListViewState& v = w.view;
  const int top = visibleRow * v.rowHeight;
  // One pixel less than the row, so a line of window colour stays between the cells of
  // neighbouring rows.
  const int bottom = top + v.rowHeight - 1;
  UseSystemColours(dc, false);
  // The whole row is cleared before the element is looked up, so rows past the end of the list,
  // and columns past a row's last class, lose what was drawn there before.
  Fill(dc, {0, top, client.right, top + v.rowHeight});
  const int element = ClassRowElement(v.firstRow + visibleRow);
  if (element < 0) return;
  const std::vector<ClassCell> cells = ClassesOfRow(w.mode, element);
  const bool cursorRow = visibleRow == v.cursorRow;
  const int gap = ClassCharWidth() / 2;
  // Runs one step past the last visible column: that extra turn draws no cell, only the mark for
  // further classes to the right.
  for (int i = 0; i <= v.visibleColumns; ++i) {
    const int column = v.firstColumn + i;
    const int left = v.leftMargin + i * v.columnWidth;
    const Rect cell{left, top, left + v.columnWidth - gap, bottom};
    if (i == v.visibleColumns) {
      if (column < static_cast<int>(cells.size())) {
        UseSystemColours(dc, false);
        // Byte BB is the double right angle mark in code page 1252; DrawAt converts it.
        DrawAt(dc, left, left + 2 * ClassCharWidth(), top, bottom, "\xBB");
      }
      break;
    }
    const bool cursor = cursorRow && i == v.cursorColumn;
    if (column < static_cast<int>(cells.size())) {
      DrawClassCell(dc, cell, CellKind(w.mode), cells[static_cast<std::size_t>(column)].element, cursor);
    } else if (cursor) {
      DrawClassCell(dc, cell, CellKind(w.mode), -1, true);
    }
  }
}

// Paints the window's rows one after the other with the row painter.
void PaintRows(const Message& m, void (*paintRow)(Canvas&, int, const Rect&)) {
  // Rows are painted until one starts below the client area, so a partly visible last row is
  // included. The loop needs a positive rowHeight to end, which MeasureClassGrid ensures by its
  // minimum of 1.
  platform::PaintInfo info;
  {
    // The inner block destroys the canvas before EndPaint is called for the same paint info.
    Canvas dc = platform::BeginPaint(m.window, info);
    dc.SelectFont(services::ShellState().fonts.listFont);
    const Rect client = platform::ClientRect(m.window);
    for (int row = 0; row * GridView().rowHeight < client.bottom; ++row) paintRow(dc, row, client);
  }
  platform::EndPaint(m.window, info);
}

// The names column of a row: in the teachers' classes the abbreviation, the
// level and the weekly hours of ordinary and complementary subjects; in the
// subjects' teachers the class total, the abbreviation, the level and the
// classes still without teacher.
void PaintNamesRow(Canvas& dc, int visibleRow, const Rect& client) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const int top = visibleRow * w.view.rowHeight;
  const int bottom = top + w.view.rowHeight - 1;
  UseSystemColours(dc, false);
  Fill(dc, {0, top, client.right, top + w.view.rowHeight});
  const int element = ClassRowElement(w.view.firstRow + visibleRow);
  if (element < 0) return;
  const int cw = ClassCharWidth();
  const int kind = RowKind(w.mode);
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, false);
  const bool teachers = w.mode == kTeacherClassesMode;
  // The subjects' teachers leave four characters on the left for the class total. With cw 8 the
  // abbreviation then starts at 32, the level at 80 and the figures at 120; in the teachers'
  // classes these are 1, 49 and 89.
  const int abbreviationAt = teachers ? 1 : 4 * cw;
  UseElementColours(dc, kind, element, visibleRow == w.view.cursorRow);
  Fill(dc, {abbreviationAt, top, abbreviationAt + 11 * cw, bottom});
  DrawAt(dc, abbreviationAt + 1, abbreviationAt + 6 * cw, top, bottom, parts.first.substr(0, 5));
  DrawAt(dc, abbreviationAt + 6 * cw, abbreviationAt + 11 * cw, top, bottom, parts.level.substr(0, 5));
  // Back to the plain colours, since the figures stand outside the element's coloured box, on the
  // cursor row too.
  UseSystemColours(dc, false);
  const int figuresAt = abbreviationAt + 11 * cw;
  if (teachers) {
    const std::pair<int, int> hours = TeacherWeeklyHours(element);
    // The first figure is aligned right and the second left at the same point, so 12 and 3 read as
    // 12-3 and the dashes line up down the column.
    DrawAt(dc, figuresAt, figuresAt + 4 * cw, top, bottom, std::to_string(hours.first), kNumberText);
    DrawAt(dc, figuresAt + 4 * cw, client.right, top, bottom, "-" + std::to_string(hours.second));
    return;
  }
  DrawAt(dc, 0, 3 * cw, top, bottom, std::to_string(SubjectClassTotal(element)), kNumberText);
  DrawAt(dc, figuresAt, figuresAt + 4 * cw, top, bottom, std::to_string(SubjectRemainingClasses(element)), kNumberText);
}

void SetField(int id, const std::string& utf8) {
  const platform::WindowHandle field = platform::ChildById(ClassTeacherWindow().window, id);
  // A field that does not exist is passed over, and an unchanged text is not set again, which
  // spares the field an update on each cursor step.
  if (field != platform::kNoWindow && platform::WindowTitle(field) != utf8) platform::SetWindowTitle(field, utf8);
}

std::string Description(int kind, int element) {
  // An element out of range, such as the -1 for none, gives an empty text and so clears its header
  // field.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  return platform::Utf8From1252(ui::ElementShortDescription(kind, element));
}

// Scrolls the list under a cursor that keeps its place in the window. With firstRow 10 and
// cursorRow 2, scrolling to 11 moves the cursor from list row 12 to 13, so the cursor's info must
// be renewed here although cursorRow is unchanged.
void ScrollTo(bool vertical, int position) {
  ui::ListViewState& v = GridView();
  int& first = vertical ? v.firstRow : v.firstColumn;
  const int extent = vertical ? v.verticalExtent : v.horizontalExtent;
  // Callers may pass positions beyond either end, as the page keys do; a negative extent counts as
  // 0. At an end the position comes out unchanged and the next line returns without a repaint.
  position = std::clamp(position, 0, std::max(extent, 0));
  if (position == first) return;
  first = position;
  platform::SetScrollBarPosition(ClassTeacherWindow().grid,
                                 vertical ? platform::ScrollBarKind::Vertical : platform::ScrollBarKind::Horizontal, position);
  UpdateClassCursorInfo();
  RepaintClassGrid();
}

void OnScrollGrid(const Message& m) {
  const ui::ListViewState& v = GridView();
  const bool vertical = m.id == Msg::VScroll;
  const int first = vertical ? v.firstRow : v.firstColumn;
  ScrollTo(vertical, ui::ScrolledListPosition(first, vertical ? v.visibleRows : v.visibleColumns,
                                              vertical ? v.verticalExtent : v.horizontalExtent, m.scrollCode, m.scrollPosition));
}

// The cursor's row moved by one, scrolling at the edges.
void StepRow(int delta) {
  const ui::ListViewState& v = GridView();
  const int row = v.cursorRow + delta;
  if (row < 0) {
    ScrollTo(true, v.firstRow - 1);
  } else if (row >= v.visibleRows) {
    ScrollTo(true, v.firstRow + 1);
  } else if (v.firstRow + row < ClassTeacherWindow().rowCount) {
    MoveClassGridCursor(v.cursorColumn, row);
  }
}

// Like StepRow, but without a test against the row's number of classes: the cursor may stand on an
// empty column to the right of the last class.
void StepColumn(int delta) {
  const ui::ListViewState& v = GridView();
  const int column = v.cursorColumn + delta;
  if (column < 0) {
    ScrollTo(false, v.firstColumn - 1);
  } else if (column >= v.visibleColumns) {
    ScrollTo(false, v.firstColumn + 1);
  } else {
    MoveClassGridCursor(column, v.cursorRow);
  }
}

void ShowCursorCellTip() {
  const ui::ListViewState& v = GridView();
  ClassCell cell;
  // The tip is placed at the lower left corner of the cursor's cell. With a margin of 8, columns
  // of 72 and rows of 16, column 2 in row 1 gives the point 152, 32.
  const int x = v.leftMargin + v.cursorColumn * v.columnWidth;
  const int y = (v.cursorRow + 1) * v.rowHeight;
  if (CursorClass(cell)) {
    ui::ShowInfoTip(ClassTeacherWindow().grid, CellKind(ClassTeacherWindow().mode), cell.element, x, y, 0);
  } else {
    ui::ShowInfoTip(ClassTeacherWindow().grid, kTipEmptyClassCell, 0, x, y, 0);
  }
}

void OnKeyGrid(const Message& m) {
  // A negative cursorRow means that there is no cursor.
  if (GridView().cursorRow < 0) return;
  const bool control = (m.modifiers & platform::mod::kControl) != 0;
  const ui::ListViewState& v = GridView();
  switch (m.key) {
    case platform::key::kLeft: if (!control) StepColumn(-1); break;
    case platform::key::kRight: if (!control) StepColumn(1); break;
    case platform::key::kUp: if (!control) StepRow(-1); break;
    case platform::key::kDown: if (!control) StepRow(1); break;
    // Home and End go to the first and last row shown in the window, not of the list, and keep the
    // column.
    case platform::key::kHome: if (!control) MoveClassGridCursor(v.cursorColumn, 0); break;
    case platform::key::kEnd:
      // With 20 visible rows, 50 in the list and firstRow 35, only 15 are left, so the cursor goes
      // to window row 14. An empty remainder gives -1, which MoveClassGridCursor refuses.
      if (!control) MoveClassGridCursor(v.cursorColumn, std::min(v.visibleRows, ClassTeacherWindow().rowCount - v.firstRow) - 1);
      break;
    case platform::key::kPageUp: if (!control) ScrollTo(true, v.firstRow - v.visibleRows); break;
    case platform::key::kPageDown: if (!control) ScrollTo(true, v.firstRow + v.visibleRows); break;
    case platform::key::kInsert: ShowCursorCellTip(); break;
    default: break;
  }
}

// A letter: the next row after the cursor's (from the first after the
// last) whose abbreviation begins with it; none leaves the cursor.
void OnCharGrid(const Message& m) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  if (m.character <= ' ' || w.rowCount == 0 || w.view.cursorRow < 0) return;
  const int base = ClassRowBase(w.mode);
  // The search counts in positions of the row kind, the grid in rows; they differ by the base.
  // With a base of 1, row 4 is searched from position 5, and a hit at 7 leads to row 6. A result
  // below the base moves nothing.
  const int position = ui::NextElementByInitial(RowKind(w.mode), ui::AbsoluteCursorRow(w.view) + base, m.character);
  if (position >= base) GoToClassGridRow(position - base);
}

// The visible cell under a point of the grid; false outside the cells.
bool CellAt(platform::Point p, int& column, int& row) {
  const ui::ListViewState& v = GridView();
  if (p.x < v.leftMargin) return false;
  // The outputs may be written even when the result is false, so callers use them only after true.
  // With a margin of 8 and columns of 72, x 160 gives 152 / 72 = column 2. The minimum of 1
  // prevents a division by zero before the grid is measured.
  column = (p.x - v.leftMargin) / std::max(v.columnWidth, 1);
  row = p.y / std::max(v.rowHeight, 1);
  // True means that the row exists, not that a class stands in the column; callers who need a
  // class compare the column with the row's list.
  return column < v.visibleColumns && row < v.visibleRows && v.firstRow + row < ClassTeacherWindow().rowCount;
}

void OnLeftDownGrid(const Message& m) {
  // Comes before the cell test, so a click beside the cells also brings the keys to the grid.
  platform::GiveFocus(m.window);
  int column = 0;
  int row = 0;
  if (!CellAt(m.point, column, row)) return;
  ui::HideHoverTip();
  // The cursor moves before the command is dispatched, so w.current and classWord already describe
  // the clicked cell.
  MoveClassGridCursor(column, row);
  if ((m.modifiers & platform::mod::kShift) != 0) {
    DispatchClassTeacherCommand(ClassTeacherWindow().mode == kTeacherClassesMode ? 1797 : 1798);
  }
}

bool ContextMenuOn() {
  return services::pref::AnyBit(services::pref::kContextMenuMask,
                                ClassTeacherWindow().mode == kTeacherClassesMode ? kTeachersContextBit : kSubjectsContextBit);
}

void OnRightDownGrid(const Message& m) {
  int column = 0;
  int row = 0;
  if (!CellAt(m.point, column, row)) return;
  ClassTeacherWindowState& w = ClassTeacherWindow();
  // With the menu switched on, holding Control still gives the tip. The menu moves the cursor to
  // the clicked cell first; the tip leaves the cursor where it is.
  if (ContextMenuOn() && (m.modifiers & platform::mod::kControl) == 0 && w.contextMenu != platform::kNoMenu) {
    MoveClassGridCursor(column, row);
    UpdateClassTeacherMenu();
    platform::ShowPopupMenu(w.contextMenu, w.window, platform::ToScreen(m.window, m.point));
    return;
  }
  const int element = ClassRowElement(w.view.firstRow + row);
  const std::vector<ClassCell> cells = ClassesOfRow(w.mode, element);
  const int at = w.view.firstColumn + column;
  if (at < static_cast<int>(cells.size())) {
    ui::ShowInfoTip(m.window, CellKind(w.mode), cells[static_cast<std::size_t>(at)].element, m.point.x, m.point.y, 0);
  } else {
    ui::ShowInfoTip(m.window, kTipEmptyClassCell, 0, m.point.x, m.point.y, 0);
  }
}

// Also serves the names column, so the wheel over either window scrolls both. Going through
// ScrollTo keeps the limits, scroll bar and cursor info in step.
void OnWheelGrid(const Message& m) {
  ui::ScrollListByWheel(m, GridView(), [](int row) { ScrollTo(true, row); }, [](int column) { ScrollTo(false, column); });
}

void OnMouseMoveGrid(const Message& m) {
  if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
  int column = 0;
  int row = 0;
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  bool onClass = false;
  if (CellAt(m.point, column, row)) {
    // CellAt also accepts empty columns, so the hand needs this second test against the number of
    // classes in the row.
    onClass = w.view.firstColumn + column < static_cast<int>(ClassesOfRow(w.mode, ClassRowElement(w.view.firstRow + row)).size());
  }
  platform::SetCursorShape(onClass ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

// The hover areas: the names column and the header's values; each its text.
struct HoverArea {
  platform::WindowHandle window;
  int text;
};

// The order counts: AreaUnderMouse returns index + 1, and the names column's right click asks for
// area 1 directly. The row and cell values swap their texts with the mode, as teachers and
// subjects change places.
std::vector<HoverArea> HoverAreas() {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const bool teachers = w.mode == kTeacherClassesMode;
  const auto field = [&](int id) { return platform::ChildById(w.window, id); };
  return {{w.names, teachers ? kStrTeacherNames : kStrSubjectNames},
          {field(kRowValueId), teachers ? kStrTeacherValue : kStrSubjectValue},
          {field(kCellValueId), teachers ? kStrSubjectValue : kStrTeacherValue},
          {field(kColumnNumberId), kStrColumnNumber}};
}

// The area under the mouse (its index + 1, 0 none) and the point in it.
int AreaUnderMouse(platform::Point& at) {
  const std::vector<HoverArea> areas = HoverAreas();
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // A missing field keeps its place in the list, so the numbers of the other areas do not shift.
    if (areas[i].window == platform::kNoWindow) continue;
    // Asks for the mouse's screen position because a timer message brings no point of the area. On
    // a hit, the point is left in that area's client coordinates, as ShowAreaText needs it.
    at = platform::ToClient(areas[i].window, platform::MouseScreenPosition());
    const Rect r = platform::ClientRect(areas[i].window);
    if (at.x >= 0 && at.y >= 0 && at.x < r.right && at.y < r.bottom) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The area must be 1 or more; 0, for none, would index before the list.
void ShowAreaText(int area, platform::Point at) {
  const HoverArea a = HoverAreas()[static_cast<std::size_t>(area - 1)];
  ui::ShowTextTip(a.window, at, kTipChars, services::LoadResString(a.text));
}

// The hover text of an area after the mouse rested on it 700 ms; it goes
// after 30 s or when the mouse leaves the area.
void OnHoverTick() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  if (!ui::Hover().active) return;
  platform::Point at;
  const int area = AreaUnderMouse(at);
  // A change of area restarts the count, and that tick itself does not count. A tip is taken away
  // only if the old area had rested long enough to show one.
  if (area != w.hoverArea) {
    if (w.hoverTicks >= kHoverRestTicks) ui::HideHoverTip();
    w.hoverArea = area;
    w.hoverTicks = 0;
    return;
  }
  if (area == 0) return;
  ++w.hoverTicks;
  // Tested for equality, so the text appears once per stay. The count runs from entering the area:
  // shown at tick 4 and hidden at 150, it does not return until the mouse has changed area.
  if (w.hoverTicks == kHoverRestTicks) {
    ShowAreaText(area, at);
  } else if (w.hoverTicks == kHoverShownTicks) {
    ui::HideHoverTip();
  }
}

}  // namespace

int CursorRowElement() {
  const ui::ListViewState& v = GridView();
  return v.cursorRow < 0 ? -1 : ClassRowElement(ui::AbsoluteCursorRow(v));
}

bool CursorClass(ClassCell& cell) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const std::vector<ClassCell> cells = ClassesOfRow(w.mode, CursorRowElement());
  const int column = w.view.firstColumn + w.view.cursorColumn;
  // A cursor on an empty column is a normal state and gives false; the caller's cell is then left
  // untouched and must not be used.
  if (w.view.cursorRow < 0 || column >= static_cast<int>(cells.size())) return false;
  cell = cells[static_cast<std::size_t>(column)];
  return true;
}

// Called on each size message. Row and column sizes are set first because UpdateListScrollBars
// receives the view with them; the minimum of 1 keeps the painting loop and CellAt working.
void MeasureClassGrid() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  if (w.grid == platform::kNoWindow) return;
  const ClassCellSize& size = ClassCellSizeOf(w.mode);
  w.view.rowHeight = std::max(size.height, 1);
  w.view.columnWidth = std::max(size.width, 1);
  w.view.charWidth = ClassCharWidth();
  w.view.leftMargin = ClassCharWidth();
  ui::UpdateListScrollBars(w.grid, w.view, w.rowCount, w.longestList);
  // A narrower window may show fewer columns than the cursor's, so it is drawn back to the last
  // one. The limits are valid only with at least one visible column.
  w.view.cursorColumn = std::clamp(w.view.cursorColumn, 0, w.view.visibleColumns - 1);
}

void RepaintClassGrid() {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  // The three belong together: the names share the grid's rows and the block view follows its
  // cursor. They are only marked for painting here.
  for (const platform::WindowHandle child : {w.grid, w.names, w.blockView}) {
    if (child != platform::kNoWindow) platform::InvalidateWindow(child);
  }
}

// Brings what depends on the cursor up to date, and so must run after each change of the cursor or
// scroll position. It does not repaint the grid; callers follow it with RepaintClassGrid.
void UpdateClassCursorInfo() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  const int rowElement = CursorRowElement();
  ClassCell cell;
  const bool onClass = CursorClass(cell);
  w.classWord = onClass ? cell.classWord : 0;
  // The current elements are indexed by kind, so in either mode the row fills one slot and the
  // cell the other, with -1 for none.
  w.current[static_cast<std::size_t>(RowKind(w.mode))] = rowElement;
  w.current[static_cast<std::size_t>(CellKind(w.mode))] = onClass ? cell.element : -1;
  // Without a row the model's list cursor keeps its last value. Otherwise the base turns the
  // grid's row into the table's position.
  if (rowElement >= 0) {
    model::SetListCursorOf(w.mode == kTeacherClassesMode ? model::kTeacherClassListTable : model::kSubjectTeacherIndexTable,
                           ui::AbsoluteCursorRow(w.view) + ClassRowBase(w.mode));
  }
  SetField(kRowValueId, Description(RowKind(w.mode), rowElement));
  SetField(kCellValueId, onClass ? Description(CellKind(w.mode), cell.element) : std::string());
  // Counted from 1 over the whole list, not the window: firstColumn 3 and cursorColumn 1 show 5.
  // An empty column has a number too.
  SetField(kColumnNumberId, rowElement >= 0 ? std::to_string(w.view.firstColumn + w.view.cursorColumn + 1) : std::string());
  // The block view starts again from its top for the new item, so the reset comes before it is
  // shown.
  w.blockScroll = 0;
  ShowCursorItemInBlockView();
  UpdateClassTeacherMenu();
}

// The row counts from the top of the window and nothing is scrolled. A row outside the list is
// refused, while a column outside the window is drawn to the nearest visible one.
void MoveClassGridCursor(int column, int row) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  if (w.view.cursorRow < 0 || w.view.firstRow + row >= w.rowCount || row < 0) return;
  w.view.cursorRow = row;
  w.view.cursorColumn = std::clamp(column, 0, w.view.visibleColumns - 1);
  UpdateClassCursorInfo();
  RepaintClassGrid();
}

// Here the row counts from the start of the list, unlike in MoveClassGridCursor. It is limited to
// the existing rows, and the empty list returns first because the upper limit would be -1.
void GoToClassGridRow(int row) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  if (w.rowCount == 0) return;
  ui::PlaceListCursorOnRow(w.view, std::clamp(row, 0, w.rowCount - 1), w.rowCount);
  // Placing the cursor may change firstRow, so the scroll bar is set afterwards from the new
  // value.
  platform::SetScrollBarPosition(w.grid, platform::ScrollBarKind::Vertical, w.view.firstRow);
  UpdateClassCursorInfo();
  RepaintClassGrid();
}

std::intptr_t ProgHorClaLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: PaintRows(m, PaintGridRow); return 0;
    case Msg::Size: MeasureClassGrid(); return 0;
    case Msg::VScroll:
    case Msg::HScroll: OnScrollGrid(m); return 0;
    case Msg::KeyDown: OnKeyGrid(m); return 0;
    case Msg::Char: OnCharGrid(m); return 0;
    case Msg::LeftButtonDown: OnLeftDownGrid(m); return 0;
    case Msg::RightButtonDown: OnRightDownGrid(m); return 0;
    case Msg::MouseWheel: OnWheelGrid(m); return 0;
    case Msg::MouseMove: OnMouseMoveGrid(m); return 0;
    // The grid's timer serves the hover texts of the names column and the header fields as well.
    case Msg::Timer: OnHoverTick(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

std::intptr_t ProgHorClaNomWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: PaintRows(m, PaintNamesRow); return 0;
    // The keys are handled by the grid, so a click on the names passes the focus there; it does
    // not move the cursor.
    case Msg::LeftButtonDown: platform::GiveFocus(ClassTeacherWindow().grid); return 0;
    case Msg::RightButtonDown: ShowAreaText(1, m.point); return 0;
    case Msg::MouseWheel: OnWheelGrid(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
