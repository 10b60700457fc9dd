// The two timetable grids of the editor (ProgHorVerEdi, controls 5 and 6):
// which timetable each shows at each painting, scrolling (both grids show
// the same days and rows), the cursor put on a clicked cell, the switch to
// the timetable of the other grid, the start of a drag and the cell text of
// a right click.
#include "views/editor_grid.h"

#include <algorithm>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/cell_hover_text.h"
#include "ui/hover_tips.h"
#include "views/command_ids.h"
#include "views/editor_frame.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/pane_element_display.h"
#include "views/unit_list.h"
#include "views/unit_move.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// One window procedure serves both grids; the control id, not the class, tells them apart in the
// scrolling, click and painting code.
constexpr const char* kEditorGridClass = "ProgHorVerEdi";

bool IsActiveGrid(WindowHandle grid) { return platform::WindowId(grid) == ActiveGrid(); }

// (row, column) of the visible cell under the point; false outside the cells.
bool HitEditorCell(platform::Point point, int& row, int& column) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  model::GridHitGeometry hit;
  hit.originX = g.zoomedLabelWidth;
  hit.originY = g.headerHeight;
  // Held at 1 or more, so a geometry still at zero does not hand the hit test an empty cell size.
  hit.cellWidth = std::max(1, g.zoomedCellWidth);
  hit.cellHeight = std::max(1, g.zoomedCellHeight);
  hit.columns = e.visibleDays;
  // Rows past the last shown period are no cells. With hitRowLimit 12, 10 shown periods and
  // firstRow 3, min(12, 7) leaves 7 rows that can be hit.
  hit.rows = std::min(e.hitRowLimit, ShownPeriodCount() - e.firstRow);
  model::SetGridHitGeometry(hit);
  // The point goes in packed, x in the low 16 bits and y in the high ones: (100, 50) becomes
  // 0x00320064. The answer comes back the same way, row high and column low, with 0xFFFF for a
  // miss.
  const int answer = model::HitTestGridCell(static_cast<std::uint32_t>(point.x & 0xFFFF) |
                                            (static_cast<std::uint32_t>(point.y & 0xFFFF) << 16));
  row = (answer >> 16) & 0xFFFF;
  column = answer & 0xFFFF;
  // The masking above turns -1 into 0xFFFF, so the signs are checked on the point itself. row and
  // column are written even when the answer is false.
  return row != 0xFFFF && column != 0xFFFF && point.x >= 0 && point.y >= 0;
}

void OnScrollEditorGrid(const Message& m, bool horizontal) {
  EditorState& e = Editor();
  const int visible = horizontal ? e.visibleDays : e.visibleRows;
  const int total = horizontal ? model::DayCount() : ShownPeriodCount();
  // A reference, so the assignment further down moves the days or the rows without a second test
  // of the direction.
  int& first = horizontal ? e.firstDay : e.firstRow;
  int value = first;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --value; break;
    case platform::ScrollCode::LineDown: ++value; break;
    case platform::ScrollCode::PageUp: case platform::ScrollCode::Top: value -= visible; break;
    case platform::ScrollCode::PageDown: case platform::ScrollCode::Bottom: value += visible; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: value = m.scrollPosition; break;
    default: return;
  }
  // The last page stays full: 5 days with 3 visible stop at 2. When everything fits, the upper
  // bound is 0.
  value = std::clamp(value, 0, std::max(0, total - visible));
  if (value == first) return;
  first = value;
  // cursorRow and cursorColumn are positions in the view, so after a scroll they lie over another
  // day or period. The current cell has to be worked out again before anything is repainted.
  CurrentCellFromView();
  RepaintUnitsPane();
  const platform::ScrollBarKind bar = horizontal ? platform::ScrollBarKind::Horizontal : platform::ScrollBarKind::Vertical;
  for (int id : {kLeftGrid, kRightGrid}) {
    const WindowHandle grid = EditorChild(id);
    if (grid != platform::kNoWindow) platform::SetScrollBarPosition(grid, bar, value);
  }
  // Dropping the search result makes PaintGridContents go back to the pinned or second timetable
  // in the other grid.
  e.searchResultKind = -1;
  RepaintEditorGrids();
}

// A click on a cell (left button, double click, or the right button before
// the context menu); true when the click was on a cell.
bool OnCellClickEditorGrid(const Message& m) {
  EditorState& e = Editor();
  int row = 0;
  int column = 0;
  if (!HitEditorCell(m.point, row, column)) return false;
  const int id = platform::WindowId(m.window);
  // Compared before the cursor is moved; the repaints below depend on the old position.
  const bool changed = row != e.cursorRow || column != e.cursorColumn;
  if (e.unitList == 0) {
    // While a move is under way only the grid whose id equals moveMode takes the cursor.
    if (e.moveMode == 0 || e.moveMode == id) {
      e.cursorColumn = column;
      e.cursorRow = row;
      CurrentCellFromView();
    }
    if (IsActiveGrid(m.window) || e.secondKind == -1) {
      if (changed) {
        e.paneFirstItem = 0;
        e.paneCursorItem = 0;
        RepaintCursorGrid();
      }
    } else if (e.secondKind >= 0 && e.secondKind < 8 && e.moveMode == 0) {
      // Kinds 4 to 7 stand for the availability of kinds 0 to 3, so a click on either view selects
      // the same element: 5 & 3 gives 1.
      e.currentKind = e.secondKind & 3;
      e.currentElement = e.secondElement;
      SelectEditorElement();
    }
  } else if (IsActiveGrid(m.window) && changed) {
    // With the unit list open a click moves the cursor in the active grid only; the other grid
    // never takes over.
    e.cursorColumn = column;
    e.cursorRow = row;
    CurrentCellFromView();
    RepaintCursorGrid();
  }
  if (changed) RepaintUnitsPane();
  return true;
}

// The first move with the button held records the start; a move beyond half
// a fixed character from it starts the drag of the cursor unit when it
// started on the cursor cell of the active grid.
void OnMouseMoveEditorGrid(const Message& m) {
  EditorState& e = Editor();
  if ((m.modifiers & platform::mod::kLeftButton) == 0) {
    int row = 0;
    int column = 0;
    if (HitEditorCell(m.point, row, column)) {
      platform::SetCursorShape(platform::CursorShape::Hand);
    } else if (e.floatingCell == platform::kNoWindow) {
      int element = 0;
      bool flag = false;
      const int areaCode = GridAreaCode(m.window, element, flag);
      ShowAreaTip(m.window, areaCode, -1, m.point, flag, kTipHover);
    }
    return;
  }
  // False until the pointer has gone far enough from the recorded start. The test that follows
  // uses that start and not the present point, which may already lie over another cell.
  if (!DragPointerMoved(m)) return;
  int row = 0;
  int column = 0;
  if (DragMayStart(m.window, e.dragStart, row, column)) BeginDragOfCursorUnit(m);
}

// A double click completes the move under way at the clicked cell, or
// starts moving the cursor unit.
void OnDoubleClickEditorGrid(const Message& m) {
  EditorState& e = Editor();
  OnCellClickEditorGrid(m);
  if (MoveUnderWay(e.moveMode)) {
    // The move is finished through the frame's command, with the clicked cell already made the
    // cursor cell by the call above.
    Message c;
    c.id = Msg::Command;
    c.commandId = kMoveUnit;
    platform::SendMsg(e.frame, c);
    return;
  }
  // cursorUnit is the unit PaintGridContents found under the cursor; with an empty cell, a move
  // mode already set or inconsistent placements nothing starts.
  if (e.moveMode != 0 || e.inconsistentPlacements != 0 || !model::IsValidUnit(e.cursorUnit)) return;
  SetFormatChangeFlag((m.modifiers & platform::mod::kShift) != 0);
  if (e.unitList != 0) {
    StartMoveFromUnitList(1);
  } else {
    StartUnitMove(1);
  }
}

// The cell text of a right click with Ctrl (or with context menus off): the
// grid is painted once as a query, which records the cell's colour.
void ShowEditorCellText(const Message& m) {
  EditorState& e = Editor();
  int row = 0;
  int column = 0;
  if (!HitEditorCell(m.point, row, column)) return;
  e.suppressContextMenu = true;
  e.queryWindow = m.window;
  e.queryColumn = column;
  e.queryRow = row;
  // Stays -1 when the query painting is skipped or does not reach the cell.
  e.queryColour = -1;
  if ((CellColourMode() & kNoCellMark) == 0) {
    e.queryMode = true;
    platform::Canvas canvas = platform::QueryCanvas();
    PaintGridContents(m.window, canvas);
    // Must be cleared before the next real painting, since PaintElementGrid draws no cell while it
    // is set.
    e.queryMode = false;
  }
  const int day = e.firstDay + column;
  const int period = ShownPeriod(e.firstRow + row);
  const bool cursorCell = IsActiveGrid(m.window) && row == e.cursorRow && column == e.cursorColumn;
  // The cursor cell is painted in its own colour, so the text also gets the colour recorded as
  // lying beneath it.
  const int other = cursorCell ? e.cursorUnderlyingColour : e.queryColour;
  ui::ShowTextTip(m.window, m.point, kCellTextWidth, ui::BuildCellHoverText(day, period, e.queryColour, other));
}

// Outside the cells: the tip of the box under the point, else the info tip
// of the grid's element.
void ShowHeaderTip(const Message& m) {
  EditorState& e = Editor();
  e.suppressContextMenu = true;
  int element = 0;
  bool flag = false;
  const int areaCode = GridAreaCode(m.window, element, flag);
  const bool active = IsActiveGrid(m.window);
  const int kind = active ? e.currentKind : e.secondKind & 3;
  int tipKind = kind;
  if (areaCode < kAreaMultipleGroup) {
    if (ShowAreaTip(m.window, areaCode, element, m.point, flag, kTipNow) != 0) return;
  } else {
    tipKind = kNoElementTip;
  }
  if (!ui::HoverTipShown().empty()) return;
  const platform::Point at = platform::ToClient(e.frame, platform::ToScreen(m.window, m.point));
  ui::ShowInfoTip(e.frame, tipKind, element, at.x, at.y, kInfoTipMode);
}

// While a tip is up the click does nothing. Otherwise a plain click moves the cursor first, so
// that the context menu works on the clicked cell, and the remaining cases explain the box
// instead.
void OnRightButtonEditorGrid(const Message& m) {
  if (!ui::HoverTipShown().empty()) return;
  const bool contextMenus = ContextMenuOffered();
  if ((m.modifiers & platform::mod::kControl) == 0 && contextMenus) {
    Editor().suppressContextMenu = false;  // this click's menu opens, whatever an earlier held tip left
    OnCellClickEditorGrid(m);
    return;
  }
  int row = 0;
  int column = 0;
  if (HitEditorCell(m.point, row, column)) {
    ShowEditorCellText(m);
  } else {
    ShowHeaderTip(m);
  }
}

void OnPaintEditorGrid(WindowHandle window) {
  UpdateEditorMenuStates();
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  PaintGridContents(window, canvas);
  platform::EndPaint(window, info);
  // Comes after EndPaint, when the grid under the floating cell is complete.
  RepaintFloatingCell();
}

std::intptr_t ProgHorVerEdiWndProc(const Message& m) {
  EditorState& e = Editor();
  switch (m.id) {
    case Msg::HScroll: OnScrollEditorGrid(m, true); return 0;
    case Msg::VScroll: OnScrollEditorGrid(m, false); return 0;
    case Msg::MouseMove: OnMouseMoveEditorGrid(m); return 0;
    case Msg::LeftButtonDown:
      // A press forgets any earlier drag start, so the next move with the button held records a
      // new one.
      e.dragPending = false;
      OnCellClickEditorGrid(m);
      return 0;
    case Msg::LeftButtonDoubleClick: OnDoubleClickEditorGrid(m); return 0;
    case Msg::LeftButtonUp: e.dragPending = false; return 0;
    case Msg::RightButtonDown: OnRightButtonEditorGrid(m); return 0;
    case Msg::Paint: OnPaintEditorGrid(m.window); return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kEditorCommand;
      services::ShellState().viewFlags &= ~1;
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool DragMayStart(WindowHandle grid, platform::Point start, int& row, int& column) {
  const EditorState& e = Editor();
  // The hit test stands first because it fills row and column, which the comparisons with the
  // cursor then read.
  return HitEditorCell(start, row, column) && e.moveMode == 0 && e.inconsistentPlacements == 0 &&
         model::IsValidUnit(e.cursorUnit) && row == e.cursorRow && column == e.cursorColumn && IsActiveGrid(grid);
}

void PaintGridContents(WindowHandle window, platform::Canvas& canvas) {
  EditorState& e = Editor();
  if (!model::IsWorkingTimetableBuilt()) return;
  const int cell = e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
  if (IsActiveGrid(window) && e.moveMode < kRoomModeFirst) {
    // Painting the active grid is also what refreshes cursorUnit: it becomes 0 on an empty cell or
    // a shared element, while lastCursorUnit keeps the last real unit.
    e.cursorUnit = 0;
    if (!HasNoOwnTimetable(e.currentKind, e.currentElement)) {
      const int v = model::GetElementTimetableRow(e.currentKind, e.currentElement)[cell];
      if (v > 0) {
        e.cursorUnit = v;
        e.lastCursorUnit = v;
      }
    }
    if (e.unitList != 0) {
      // A unit selected in the list replaces the one found under the cursor.
      const int listed = SelectedUnitListUnit();
      if (listed > 0) {
        e.cursorUnit = listed;
        e.lastCursorUnit = listed;
      }
      PaintElementGrid(e.currentElement, e.currentKind, canvas, e.cursorUnit, kRoleUnitList, window);
    } else {
      PaintElementGrid(e.currentElement, e.currentKind, canvas, e.cursorUnit, kRoleActive, window);
    }
    // The units pane follows cursorUnit, so it is repainted too, but not for a colour query nor
    // while a floating cell exists.
    if (!e.queryMode && e.floatingCell == platform::kNoWindow) {
      const WindowHandle pane = EditorChild(kUnitPane);
      if (pane != platform::kNoWindow) platform::InvalidateWindow(pane);
    }
    return;
  }
  int kind = e.secondKind;
  int element = e.secondElement;
  // The order is the precedence: room assignment, search result, pinned timetable, then the second
  // timetable.
  if (e.moveMode >= kRoomModeFirst) {
    kind = model::kRooms;
    element = e.roomOfRoomMode;
  } else if (e.searchResultKind >= 0) {
    kind = e.searchResultKind;
    element = e.searchResultElement[static_cast<std::size_t>(kind & 3)];
  } else if (e.pinned) {
    kind = e.pinnedKind;
    element = e.pinnedElement;
  }
  // An unset kind (-1) or an element outside its table paints nothing. Kinds 4 to 7 go to the
  // availability painting with 4 taken off.
  if (kind < 0 || kind >= 8 || element < 0 || element >= model::ElementCountOfKind(kind & 3)) return;
  if (kind < 4) {
    PaintElementGrid(element, kind, canvas, kNoElementReference, kRoleOther, window);
  } else {
    PaintAvailabilityGrid(kind - 4, element, canvas);
  }
}

bool RegisterEditorGridClass() { return RegisterGridWindowClass(kEditorGridClass, ProgHorVerEdiWndProc); }

}  // namespace views
