// The five grids of the horizontal form (ProgHorVerEdihor): the grids of
// subjects, groups, rooms and teachers (controls 1-4) and the found-element
// row (control 5). Their scrolling, the clicks that put the cursor on a cell
// and make a row's element current, the start of a unit drag, the tips of a
// right click, and their painting: header with caption, position and boxes,
// then one row per visible element.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/cell_hover_text.h"
#include "ui/hover_tips.h"
#include "views/command_ids.h"
#include "views/editor_frame.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/horizontal_editor.h"
#include "views/horizontal_rows.h"
#include "views/pane_element_display.h"
#include "views/room_assignment.h"
#include "views/send_editor_command.h"
#include "views/unit_list.h"
#include "views/unit_move.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kHorizontalGridClass = "ProgHorVerEdihor";
constexpr int kStrFirstCaption = 529;  // "Asignaturas" + kind
constexpr int kStrFound = 663;         // "Búsqueda:"
constexpr int kNonSimultaneousStyle = 2;
constexpr int kStrPreferences = 664;   // "Pref.:"
constexpr int kStrDayPrefix = 14634;         // "Día: "
constexpr int kStrPeriodPrefix = 14636;      // "Hora: "
// The largest value of a 16-bit half, which no real row or column number is expected to reach.
constexpr int kOutside = 0xFFFF;
// Indexed by the mark: 0 is a blank, 1 a question mark, 2 an exclamation mark and 3 an N.
constexpr char kPreferenceMarks[] = " ?!N";

// Gives 0 to 3 for the kind grids and 4 for the found-element row, which is why IsKindGrid must be
// asked before the index is used as a kind or as an index into the per-kind arrays.
int GridIndex(WindowHandle grid) { return platform::WindowId(grid) - kFirstKindGrid; }
bool IsKindGrid(int index) { return index >= 0 && index < 4; }

// (row, column) of the cell under the point; false outside.
bool HitHorizontalCell(WindowHandle grid, platform::Point point, int& row, int& column) {
  // The row is in the high half and the column in the low half: 0x30005 is row 3, column 5. A
  // point outside leaves 0xFFFF in the column, which is enough for the answer false.
  const int answer = HorizontalGridCellAtPoint(point, GridIndex(grid));
  row = answer >> 16;
  column = answer & 0xFFFF;
  return row != kOutside && column != kOutside;
}

// Rows of the kind's grid: its first visible row clamped, the position kept
// inside the rows; the current kind's element follows the position.
void OnVerticalScrollHorizontalGrid(const Message& m) {
  EditorState& e = Editor();
  const int kind = GridIndex(m.window);
  // Rows stay still during a move and while the kind is pinned. The found-element row has no rows
  // to scroll.
  if (!IsKindGrid(kind) || MoveUnderWay(e.moveMode) || KindPinned(kind)) return;
  const std::size_t k = static_cast<std::size_t>(kind);
  const int count = model::ElementCountOfKind(kind);
  const int rows = e.gridRows[k];
  // Past this line count - rows is at least 1, so the clamp below has a valid range.
  if (count <= rows) return;
  int value = e.firstGridRow[k];
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --value; break;
    case platform::ScrollCode::LineDown: ++value; break;
    case platform::ScrollCode::PageUp: value -= rows; break;
    case platform::ScrollCode::PageDown: value += rows; break;
    case platform::ScrollCode::Top: value = 0; break;
    case platform::ScrollCode::Bottom: value = count - rows; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: value = m.scrollPosition; break;
    default: return;
  }
  // With 50 elements and 12 rows the last first row is 38: a page down from 30 asks for 42 and
  // gets 38.
  value = std::clamp(value, 0, count - rows);
  if (value == e.firstGridRow[k]) return;
  e.firstGridRow[k] = value;
  // The position is pulled along so that it stays on a visible row. In the same example a position
  // of 33 becomes 38, and 45 stays.
  const int position = std::clamp(ListPosition(kind), value, value + rows - 1);
  SetListPosition(kind, position);
  platform::SetScrollBarPosition(m.window, platform::ScrollBarKind::Vertical, value);
  // For the current kind the new position means a new current element, and selecting it brings the
  // rest of the form up to date. Another kind needs only its own grid painted again.
  if (kind == e.currentKind) {
    e.currentElement = model::ElementAtOrderPosition(kind, position);
    SelectEditorElement();
  } else {
    platform::InvalidateWindow(m.window);
  }
}

// A click on a cell: the cursor column, and in a kind grid with no move the
// row's element becomes current; during a room assignment the rooms grid
// chooses the room. True when the click was on a cell.
bool OnCellClickHorizontalGrid(const Message& m) {
  // The row and column under the point count from the first visible ones, so the first visible row
  // is added to get a position in the kind's order. The answer lets the double click go on only
  // when a cell was hit.
  EditorState& e = Editor();
  int row = 0;
  int column = 0;
  if (!HitHorizontalCell(m.window, m.point, row, column)) return false;
  const int index = GridIndex(m.window);
  // While a room is being assigned, a click chooses the room and returns before the cursor column
  // is touched, so the cell that the room is for stays the same. Clicks on the other grids are
  // refused.
  if (e.moveMode >= kRoomModeFirst) {
    if (index != model::kRooms) return false;
    e.roomOfRoomMode = model::ElementAtOrderPosition(model::kRooms, e.firstGridRow[model::kRooms] + row);
    SetListPosition(model::kRooms, e.firstGridRow[model::kRooms] + row);
    platform::InvalidateWindow(m.window);
    return true;
  }
  // The current cell is derived from the column view, so the offset must be stored first and the
  // units pane repainted last.
  Columns().cursorOffset = column;
  CurrentCellFromView();
  RepaintUnitsPane();
  // During a move a click shifts the cursor column but keeps the kind and element, because they
  // belong to the unit being moved. A click on the found-element row also ends up in the other
  // branch.
  if (IsKindGrid(index) && e.moveMode == 0) {
    e.currentKind = index;
    e.currentElement = model::ElementAtOrderPosition(index, e.firstGridRow[static_cast<std::size_t>(index)] + row);
    SelectEditorElement();
  } else {
    ClearSearchAndRepaint();
  }
  return true;
}

void OnDoubleClickHorizontalGrid(const Message& m) {
  EditorState& e = Editor();
  // The first step repeats the single click, so the element and the cursor unit tested below are
  // those of the cell under the pointer.
  if (!OnCellClickHorizontalGrid(m)) return;
  // With a mode already active the double click sends the kMoveUnit command instead of starting a
  // second move.
  if (e.moveMode != 0) {
    if (MoveUnderWay(e.moveMode) || GridIndex(m.window) == model::kRooms) SendEditorCommand(kMoveUnit);
    return;
  }
  // A move starts only from a kind grid, with a valid unit under the cursor and no inconsistent
  // placements.
  if (!IsKindGrid(GridIndex(m.window)) || e.inconsistentPlacements != 0 || !model::IsValidUnit(e.cursorUnit)) return;
  // Shift is recorded before the move begins, so that the flag is already set when the move
  // starts.
  SetFormatChangeFlag((m.modifiers & platform::mod::kShift) != 0);
  if (e.unitList != 0) {
    StartMoveFromUnitList(1);
  } else {
    StartUnitMove(1);
  }
}

// A drag starts on the cursor cell of the current kind's grid.
bool HorizontalDragMayStart(WindowHandle grid, platform::Point start) {
  const EditorState& e = Editor();
  int row = 0;
  int column = 0;
  return GridIndex(grid) == e.currentKind && HitHorizontalCell(grid, start, row, column) && e.moveMode == 0 &&
         e.inconsistentPlacements == 0 && model::IsValidUnit(e.cursorUnit) && column == Columns().cursorOffset &&
         e.firstGridRow[static_cast<std::size_t>(e.currentKind)] + row == ListPosition(e.currentKind);
}

void OnMouseMoveHorizontalGrid(const Message& m) {
  EditorState& e = Editor();
  if ((m.modifiers & platform::mod::kLeftButton) == 0) {
    // A button released outside the grid sends no message here, so a move without the button also
    // ends the pending drag.
    e.dragPending = false;
    int element = 0;
    bool flag = false;
    const int areaCode = GridAreaCode(m.window, element, flag);
    ShowAreaTip(m.window, areaCode, element, m.point, flag, kTipHover);
    return;
  }
  // The distance is tested first, so small movements during a click neither look up the cell nor
  // start a drag.
  if (DragPointerMoved(m) && HorizontalDragMayStart(m.window, e.dragStart)) BeginDragOfCursorUnit(m);
}

// The cell text of a right click: a capture pass of the painter records the
// cell's colour first.
void ShowHorizontalCellText(const Message& m, int row, int column) {
  // Runs the normal painter in query mode, in which lines, header and captions are left out and
  // the rows are visited for the cell noted here. The colour starts at -1 and stays so when cell
  // marks are turned off, because the pass is then skipped.
  EditorState& e = Editor();
  e.queryWindow = m.window;
  e.queryColumn = column;
  e.queryRow = row;
  e.queryColour = -1;
  if ((CellColourMode() & kNoCellMark) == 0) {
    e.queryMode = true;
    platform::Canvas canvas = platform::QueryCanvas();
    PaintHorizontalGrid(GridIndex(m.window), canvas, m.window);
    // Query mode must end before the next real painting, which would otherwise leave out the
    // header and the grid lines.
    e.queryMode = false;
  }
  const int cell = CellOfColumn(Columns().firstColumn + column);
  const int periods = model::PeriodsPerDay();
  ui::ShowTextTip(m.window, m.point, kCellTextWidth, ui::BuildCellHoverText(cell / periods, cell % periods, e.queryColour, e.queryColour));
}

// A plain click puts the cursor on the cell so that the context menu acts on it. With Control, or
// when no menu is offered, the menu is suppressed and a tip is shown instead, taking the first
// that applies: the area's tip, the cell's text, then the information on the element at the grid's
// position. Nothing happens while a tip is already shown.
void OnRightButtonHorizontalGrid(const Message& m) {
  EditorState& e = Editor();
  if (!ui::HoverTipShown().empty()) return;
  const int index = GridIndex(m.window);
  // Without a result the found-element row holds only labels, so a right click there has nothing
  // to explain.
  if (!IsKindGrid(index) && e.searchResultKind < 0) return;
  if ((m.modifiers & platform::mod::kControl) == 0 && ContextMenuOffered()) {
    e.suppressContextMenu = false;  // this click's menu opens, whatever an earlier held tip left
    OnCellClickHorizontalGrid(m);
    return;
  }
  e.suppressContextMenu = true;
  int element = 0;
  bool flag = false;
  const int areaCode = GridAreaCode(m.window, element, flag);
  // An answer other than 0 ends the search for a tip; the found-element row has no other kind of
  // tip to fall back on.
  if (ShowAreaTip(m.window, areaCode, element, m.point, flag, kTipNow) != 0 || !IsKindGrid(index)) return;
  int row = 0;
  int column = 0;
  if (HitHorizontalCell(m.window, m.point, row, column)) {
    ShowHorizontalCellText(m, row, column);
    return;
  }
  const int shown = model::ElementAtOrderPosition(index, ListPosition(index));
  const platform::Point at = platform::ToClient(e.frame, platform::ToScreen(m.window, m.point));
  ui::ShowInfoTip(e.frame, index, shown, at.x, at.y, kInfoTipMode);
}

void DrawLabelText(platform::Canvas& dc, platform::Rect rect, const std::string& utf8) {
  dc.SetBackMode(platform::BackMode::Transparent);
  dc.DrawText(rect, utf8, platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// A kind grid's header: frames and counts of the boxes (box 6 a teacher's
// gaps, or gap minutes with "Huecos en minutos"), the caption, the position
// number, "B" when pinned.
void PaintKindHeader(platform::Canvas& dc, int kind) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  DrawHorizontalHeaderFrames(dc, kind);
  // An empty kind has no element at its position, so its boxes keep their frames without figures.
  if (model::ElementCountOfKind(kind) > 0) {
    const int element = model::ElementAtOrderPosition(kind, ListPosition(kind));
    std::uint8_t dayGaps[8] = {};
    bool over = false;
    // Gap figures are worked out for groups and teachers; the other kinds pass 0 to the boxes.
    const bool figure = kind == model::kGroups || kind == model::kTeachers;
    int number = figure ? ElementGapFigure(kind, element, dayGaps, over) : 0;
    if (kind == model::kTeachers && element != 0 && e.gapMinutes != 0) {
      // Box 6 is widened to four characters for the week's gap minutes.
      std::uint16_t dayMinutes[8] = {};
      number = WeekGapMinutes(element, dayMinutes);
    }
    DrawGridHeaderBoxes(dc, kind, element, number, over);
  }
  services::SetSystemColours(dc, kind == e.currentKind ? 1 : 0);
  const int captionWidth = std::max(g.zoomedLabelWidth, dc.TextExtent(platform::LoadResString(kStrFirstCaption + kind)).width + 2);
  // The caption may grow past the label column when its text is longer, but it stops one pixel
  // short of the box at index 4. With a label width of 60, a text of 75 and that box at 70, it
  // takes 77 and is cut to 69.
  const platform::Rect caption{0, 0, std::min(captionWidth, e.boxes[4].left - 1), g.headerHeight - 1};
  dc.FillRect(caption, platform::SolidBrush(dc.BackColour()));
  DrawLabelText(dc, {caption.left + 1, caption.top, caption.right, caption.bottom}, platform::LoadResString(kStrFirstCaption + kind));
  // The caption may have used the highlight of the current kind, so the normal colours come back
  // before the position number, which counts from 1.
  services::SetSystemColours(dc, 0);
  DrawLabelText(dc, e.positionBox, std::to_string(ListPosition(kind) + 1));
  if (KindPinned(kind)) DrawPinnedMark(dc);
}

// The colours of a column of the found-element row: highlight for the
// cursor cell, the second colours for a period of the cursor's day that may
// not hold classes at the same time as the cursor period.
int ColumnStyle(int day, int period) {
  const EditorState& e = Editor();
  if (day != e.cursorDay) return 0;
  if (period == e.cursorPeriod) return 1;
  return model::IsInNonSimultaneousSet(e.cursorPeriod, period) != 0 ? kNonSimultaneousStyle : 0;
}

// The found-element row without a found element: "Hora: " and the period
// labels under the day numbers, or the current element's marks once after
// "Preferencias dato".
void PaintDayPeriodRow(platform::Canvas& dc) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const ColumnView& c = Columns();
  const bool preferences = e.searchResultKind == -2;
  const int y = g.headerHeight + 1;
  const int periods = model::PeriodsPerDay();
  // At least 1, because the column number is divided by it below.
  const int n = std::max(1, ShownPeriodCount());
  services::SetSystemColours(dc, 0);
  const std::string label = preferences ? platform::Utf8From1252(ElementAbbreviation(e.currentKind, e.currentElement))
                                        : platform::LoadResString(kStrPeriodPrefix);
  DrawLabelText(dc, {1, y, g.zoomedLabelWidth, y + g.zoomedCellHeight - 1}, label);
  for (int i = 0; i < c.visibleColumns; ++i) {
    const int column = c.firstColumn + i;
    const int cell = CellOfColumn(column);
    const int day = cell / periods;
    const int period = cell % periods;
    // One pixel is kept free on each side for the grid lines. With a label width of 60 and cells
    // of 20, the column at offset 2 fills from 101 to 120.
    platform::Rect rect{g.zoomedLabelWidth + i * g.zoomedCellWidth + 1, y, g.zoomedLabelWidth + (i + 1) * g.zoomedCellWidth,
                        y + g.zoomedCellHeight - 1};
    const int style = ColumnStyle(day, period);
    services::SetSystemColours(dc, style);
    if (style != 0) dc.FillRect(rect, platform::SolidBrush(dc.BackColour()));
    dc.SetBackMode(platform::BackMode::Transparent);
    std::string text;
    if (!preferences) {
      // The labels are single characters in the parameter block, one per period, so they go
      // through the 1252 conversion before being drawn.
      text = std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]));
    } else if (model::IsNoClassCell(day, period)) {
      text = "-";
    } else {
      // A free cell of a multiple group shows the classes it wants there.
      const int mark = ElementMarkAt(e.currentKind, e.currentElement, day, period);
      if (mark == 0 && e.currentKind == model::kGroups && IsMultipleElement(model::kGroups, e.currentElement)) {
        const int count = model::GetGroupCellCount(e.currentElement, day, period);
        // One character has to hold the count, so letters follow the digits: 9 is shown as 9, 10
        // as a, and 12 as c.
        text = std::string(1, static_cast<char>(count < 10 ? '0' + count : 'a' + count - 10));
      } else {
        // The clamp keeps an unexpected mark value inside the four characters.
        text = std::string(1, kPreferenceMarks[std::clamp(mark, 0, 3)]);
      }
    }
    dc.DrawText(rect, platform::Utf8From1252(text), platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    // The first shown period of a day carries the day's number. With 6 shown periods these are
    // columns 0, 6 and 12; when the view starts at column 3, the first number appears over column
    // 6.
    if (column % n == 0) {
      // The cell may have been drawn in the cursor's colours, which must not pass to the day
      // number above it.
      services::SetSystemColours(dc, 0);
      platform::Rect header{rect.left, 0, rect.right, g.headerHeight};
      dc.DrawText(header, std::to_string(day + 1),
                  platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    }
  }
  services::SetSystemColours(dc, 0);
}

void PaintFoundRow(platform::Canvas& dc, WindowHandle grid) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  if (!e.queryMode) {
    // The caption follows the three states of the row: the day label with no result, the
    // preferences label for -2, and the search label once an element is found.
    const int id = e.searchResultKind == -1 ? kStrDayPrefix : e.searchResultKind == -2 ? kStrPreferences : kStrFound;
    services::SetSystemColours(dc, 0);
    DrawLabelText(dc, {1, 0, g.zoomedLabelWidth + g.zoomedCellWidth * 2, g.headerHeight}, platform::LoadResString(id));
  }
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font previous = dc.SelectFont(fonts.listFont);
  if (e.searchResultKind < 0) {
    // The labels belong to no element, so a query pass leaves them out and the recorded colour
    // stays as it was.
    if (!e.queryMode) PaintDayPeriodRow(dc);
  } else {
    const int kind = e.searchResultKind & 3;
    const int found = e.searchResultElement[static_cast<std::size_t>(kind)];
    // The stored element is checked against the present count before use, so an index outside the
    // list paints no row. Grid index 4 tells the row painter that this is the found-element row.
    if (found >= 0 && found < model::ElementCountOfKind(kind)) PaintHorizontalRow(found, 4, g.headerHeight + 1, dc, grid);
  }
  dc.SelectFont(previous);
}

void OnPaintHorizontalGrid(WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  PaintHorizontalGrid(GridIndex(window), canvas, window);
  platform::EndPaint(window, info);
  // Repainted after EndPaint, because this grid may just have drawn over the cell that follows the
  // pointer.
  RepaintFloatingCell();
}

// Each grid window shares this procedure, and the handlers tell them apart by control id. State is
// kept in the editor, not in the window.
std::intptr_t ProgHorVerEdihorProc(const Message& m) {
  EditorState& e = Editor();
  switch (m.id) {
    case Msg::VScroll: OnVerticalScrollHorizontalGrid(m); return 0;
    case Msg::MouseMove: OnMouseMoveHorizontalGrid(m); return 0;
    case Msg::LeftButtonDown:
      // A new press drops what an earlier one left pending, before the click moves the cursor.
      e.dragPending = false;
      OnCellClickHorizontalGrid(m);
      return 0;
    case Msg::LeftButtonDoubleClick: OnDoubleClickHorizontalGrid(m); return 0;
    case Msg::LeftButtonUp: e.dragPending = false; return 0;
    case Msg::RightButtonDown: OnRightButtonHorizontalGrid(m); return 0;
    case Msg::Paint: OnPaintHorizontalGrid(m.window); return 0;
    case Msg::Enable: platform::InvalidateWindow(m.window); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kHorizontalEditorCommand;
      return 0;
    // The focus may be on a grid, but stepping through elements belongs to the frame, so keys and
    // characters are passed on unchanged.
    case Msg::KeyDown: case Msg::Char: return platform::SendMsg(e.frame, m);  // the frame answers the keys
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

int HorizontalGridCellAtPoint(platform::Point point, int grid) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const ColumnView& c = Columns();
  // Counts the elements from the first visible row to the end, so the blank area below the last
  // element is outside. An empty kind gives 0 rows, and then every point is outside; the
  // found-element row is a single row.
  const int rows = IsKindGrid(grid) ? model::ElementCountOfKind(grid) - e.firstGridRow[static_cast<std::size_t>(grid)] : 1;
  // Cell sizes of 0 would break the divisions below, so both are raised to at least 1.
  const int cellWidth = std::max(1, g.zoomedCellWidth);
  const int cellHeight = std::max(1, g.zoomedCellHeight);
  if (point.x < g.zoomedLabelWidth || point.x >= g.zoomedLabelWidth + cellWidth * c.visibleColumns || point.y < g.headerHeight ||
      point.y >= g.headerHeight + rows * cellHeight) {
    return kOutside << 16 | kOutside;
  }
  // Example: with a label width of 60, a header of 20 and cells 20 wide and 18 high, the point
  // (105, 60) gives row 40 / 18 = 2 and column 45 / 20 = 2, so the answer is 0x20002.
  return ((point.y - g.headerHeight) / cellHeight) << 16 | (point.x - g.zoomedLabelWidth) / cellWidth;
}

// Serves both the paint message and the query pass of a right click, which is why lines and
// headers depend on query mode while rows do not. It paints nothing before the working timetable
// is built, and the font that was selected on entry is put back on both paths that change it.
void PaintHorizontalGrid(int index, platform::Canvas& dc, WindowHandle grid) {
  const EditorState& e = Editor();
  if (!model::IsWorkingTimetableBuilt()) return;
  const EditorGeometry& g = e.geometry;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font previous = dc.SelectFont(fonts.boldFont);
  if (!IsKindGrid(index)) {
    if (!e.queryMode) DrawRoomGridLines(dc, g.zoomedLabelWidth, g.headerHeight, g.zoomedCellWidth, g.zoomedCellHeight, Columns().visibleColumns, 1);
    PaintFoundRow(dc, grid);
    dc.SelectFont(previous);
    return;
  }
  const std::size_t k = static_cast<std::size_t>(index);
  const int first = e.firstGridRow[k];
  // The last page may have fewer elements than rows, and a first row beyond the end gives 0
  // instead of a negative count.
  const int rows = std::max(0, std::min(e.gridRows[k], model::ElementCountOfKind(index) - first));
  if (!e.queryMode) {
    DrawRoomGridLines(dc, g.zoomedLabelWidth, g.headerHeight, g.zoomedCellWidth, g.zoomedCellHeight, Columns().visibleColumns, rows);
    PaintKindHeader(dc, index);
  }
  dc.SelectFont(fonts.listFont);
  // The extra pixel keeps a row's cells below the grid line at its top.
  for (int i = 0; i < rows; ++i) PaintHorizontalRow(first + i, index, g.headerHeight + i * g.zoomedCellHeight + 1, dc, grid);
  dc.SelectFont(previous);
}

bool RegisterHorizontalGridClass() { return RegisterGridWindowClass(kHorizontalGridClass, ProgHorVerEdihorProc); }

}  // namespace views
