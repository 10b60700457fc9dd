// The grid panes of the room assignment window (ProgHorAsignaAula1: the
// upper grid, the room grid and the header): clicks that move the cursor,
// double clicks and drags that move a class's room, tips on the right
// button, and vertical scrolling. The frame lets a dragged class follow the
// pointer and ends the move where it is released.
#include <algorithm>

#include "model/model.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;

constexpr const char* kRoomGridClass = "ProgHorAsignaAula1";
// This flag and the next allow one scroll past their edge of the room grid during a drag;
// FollowDraggedClass clears a flag when it scrolls and sets it again once the pointer comes back.
constexpr int kEdgeUp = 8;
constexpr int kEdgeDown = 4;
// Low half of a hit that lies on no cell: over a row header, right of the last column or below the
// shown rows.
constexpr int kNoColumn = 0xFFFF;

// Child ids 1, 2 and 3 become pane 0, the upper grid, pane 1, the room grid, and pane 2, the
// header.
int PaneOf(platform::WindowHandle w) { return platform::WindowId(w) - 1; }

bool HoverOption() { return services::pref::Byte(kPrefHoverOption) != 0; }

// A click on a cell: the cursor goes there.
bool ClickCell(const Message& m, int pane) {
  RoomAssignmentState& s = RoomAssignment();
  const int hit = RoomGridCellAtPoint(m.point, pane);
  if (hit < 0 || (hit & 0xFFFF) == kNoColumn) return false;
  Columns().cursorOffset = hit & 0xFFFF;
  // A click in the header moves just the column; the current pane and row stay as they were.
  if (pane < 2) {
    const int row = hit >> 16;
    if (s.firstRow[static_cast<std::size_t>(pane)] + row >= RoomPaneRows(pane)) return false;
    s.currentPane = pane;
    s.currentRow = row;
  }
  CurrentCellFromView();
  RefreshCurrentClass();
  PaintRoomUnitLine(nullptr);
  RepaintRoomAssignment();
  return true;
}

// Control wins when Shift is held as well: Control gives 3, Shift 2 and neither key 1.
int ModeFromKeys(unsigned modifiers) {
  if ((modifiers & platform::mod::kControl) != 0) return 3;
  return (modifiers & platform::mod::kShift) != 0 ? 2 : 1;
}

// ClickCell first puts the cursor on the cell. With a move under way the double click ends it
// there; otherwise it starts one, provided the cell holds a class and not 0 or a negative mark.
void OnDoubleClickRoomGrid(const Message& m, int pane) {
  if (!ClickCell(m, pane) || pane > 1) return;
  EditorState& e = Editor();
  if (e.moveMode != 0) {
    AssignRoomToClass(DirectionAtCursor());
    return;
  }
  if (RoomAssignment().currentClass < 1) return;
  e.moveMode = ModeFromKeys(m.modifiers);
  StartRoomMove();
}

void StartDrag(const Message& m, int pane) {
  RoomAssignmentState& s = RoomAssignment();
  EditorState& e = Editor();
  const int hit = RoomGridCellAtPoint(s.dragStart, pane);
  if (hit < 0 || (hit & 0xFFFF) != Columns().cursorOffset || e.moveMode != 0 || s.currentClass < 1) return;
  const RoomGridGeometry& g = s.geometry;
  // Where the pointer sits inside its cell: with a header 50 wide and cells 30 wide, a press at x
  // 130 gives 80 % 30 = 20. The max keeps a cell size of zero from becoming a divisor.
  s.grabOffset = {(s.dragStart.x - g.zoomedRowHeaderWidth) % std::max(1, g.cellWidth), s.dragStart.y % std::max(1, g.cellHeight)};
  e.moveMode = ModeFromKeys(m.modifiers);
  s.floatingCell = RoomChild(kRoomFloatingCell);
  if (s.floatingCell != platform::kNoWindow) {
    const platform::Point at = platform::ToClient(s.frame, platform::ToScreen(m.window, m.point));
    platform::MoveWindowTo(s.floatingCell, {at.x - s.grabOffset.x, at.y - s.grabOffset.y, at.x - s.grabOffset.x + g.cellWidth,
                                            at.y - s.grabOffset.y + g.cellHeight});
    platform::ShowWindowAs(s.floatingCell, platform::ShowMode::Normal);
  }
  StartRoomMove();
  // From here the frame gets the mouse messages, even outside the panes, and the drag goes on in
  // FollowDraggedClass and DropDraggedClass, which take points in frame coordinates.
  platform::CaptureMouse(s.frame);
  s.edgeFlags = kEdgeUp | kEdgeDown;
}

void OnMouseMoveRoomGrid(const Message& m, int pane) {
  RoomAssignmentState& s = RoomAssignment();
  // The first move with the button down just records the start, and the next one tries to begin
  // the drag. Once a floating cell exists, this branch is passed over.
  if ((m.modifiers & platform::mod::kLeftButton) != 0 && s.floatingCell == platform::kNoWindow) {
    if (!s.dragArmed) {
      s.dragArmed = true;
      s.dragStart = m.point;
    } else if (pane < 2) {
      StartDrag(m, pane);
    }
    return;
  }
  if (!HoverOption() || pane > 1) return;
  const int hit = RoomGridCellAtPoint(m.point, pane);
  if (hit < 0) return;
  const int column = hit & 0xFFFF;
  const int absolute = s.firstRow[static_cast<std::size_t>(pane)] + (hit >> 16);
  // The tests before the lambda guard it: the cell lookup needs a real column and a row inside the
  // pane, and && skips it otherwise.
  const bool onClass = column != kNoColumn && absolute < RoomPaneRows(pane) &&
                       [&] {
                         const int cell = CellOfColumn(Columns().firstColumn + column);
                         const int v = pane == 0 ? UnassignedAt(cell, absolute) : RoomValueAt(cell, absolute);
                         return v >= 1 && v <= s.rowCount;
                       }();
  const bool onRoom = pane == 1 && column == kNoColumn && absolute < s.roomRowCount;
  if (onClass || onRoom) platform::SetCursorShape(platform::CursorShape::Hand);
}

void OnRightButtonRoomGrid(const Message& m, int pane) {
  const RoomAssignmentState& s = RoomAssignment();
  if (pane > 1) return;
  const int hit = RoomGridCellAtPoint(m.point, pane);
  if (hit < 0) return;
  const int column = hit & 0xFFFF;
  const int absolute = s.firstRow[static_cast<std::size_t>(pane)] + (hit >> 16);
  if (absolute >= RoomPaneRows(pane)) return;
  // In the room grid, a point on the row's header or right of the cells shows the room's tip; in
  // the upper grid it does nothing.
  if (column == kNoColumn) {
    if (pane == 1) ui::ShowInfoTip(m.window, model::kRooms, s.roomOfRow[static_cast<std::size_t>(absolute)], m.point.x, m.point.y, 0);
    return;
  }
  const int cell = CellOfColumn(Columns().firstColumn + column);
  const int v = pane == 0 ? UnassignedAt(cell, absolute) : RoomValueAt(cell, absolute);
  if (v >= 1 && v <= s.rowCount) ShowClassRowTip(m.window, v, m.point.x, m.point.y);
}

void OnVerticalScrollRoomGrid(const Message& m, int pane) {
  const RoomAssignmentState& s = RoomAssignment();
  const std::size_t p = static_cast<std::size_t>(pane);
  if (pane > 1 || RoomPaneRows(pane) <= s.shownRows[p]) return;
  // The new first row isn't limited here: LineUp at row 0 passes -1 to ScrollGridRows, and Bottom
  // passes the row count. Pages move by the shown rows, so with 8 shown PageDown goes from 3 to
  // 11.
  int first = s.firstRow[p];
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= s.shownRows[p]; break;
    case platform::ScrollCode::PageDown: first += s.shownRows[p]; break;
    case platform::ScrollCode::Top: first = 0; break;
    case platform::ScrollCode::Bottom: first = RoomPaneRows(pane); break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: return;
  }
  ScrollGridRows(pane, first);
}

std::intptr_t ProgHorAsignaAula1WndProc(const Message& m) {
  const int pane = PaneOf(m.window);
  switch (m.id) {
    case Msg::Paint: PaintRoomPane(m.window, pane); return 0;
    case Msg::LeftButtonDown: ClickCell(m, pane); return 0;
    case Msg::LeftButtonDoubleClick: OnDoubleClickRoomGrid(m, pane); return 0;
    case Msg::LeftButtonUp: RoomAssignment().dragArmed = false; return 0;
    case Msg::MouseMove: OnMouseMoveRoomGrid(m, pane); return 0;
    case Msg::RightButtonDown: OnRightButtonRoomGrid(m, pane); return 0;
    case Msg::VScroll: OnVerticalScrollRoomGrid(m, pane); return 0;
    case Msg::KeyDown: OnRoomFrameKey(m.key, m.modifiers); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = 1144;
      return platform::DefaultProcedure(m);
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

// Packs the row, counted from the first shown one, into the high 16 bits and the column into the
// low ones: with a header 50 wide and cells 30 by 20, point (115, 45) in a grid pane gives row 2,
// column 2, or 0x20002. A bad pane, or a point at least a cell height above the window, gives -1.
int RoomGridCellAtPoint(platform::Point p, int pane) {
  const RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  if (pane < 0 || pane >= 3 || p.y <= -g.cellHeight) return -1;
  const int top = pane == 2 ? g.labelHeight : 0;
  const int rows = pane == 2 ? 1 : std::min(RoomPaneRows(pane), s.shownRows[static_cast<std::size_t>(pane)]);
  const int row = std::max(0, p.y - top) / std::max(1, g.cellHeight);
  const int x = p.x - g.zoomedRowHeaderWidth;
  const int column = x / std::max(1, g.cellWidth);
  // x is tested by itself because integer division turns small negative values into column 0. The
  // row isn't capped in this result, so callers check it against the pane's row count.
  if (x < 0 || column >= Columns().visibleColumns || row >= rows) return (row << 16) | kNoColumn;
  return (row << 16) | column;
}

void FollowDraggedClass(platform::Point p) {
  RoomAssignmentState& s = RoomAssignment();
  const RoomGridGeometry& g = s.geometry;
  platform::MoveWindowTo(s.floatingCell, {p.x - s.grabOffset.x, p.y - s.grabOffset.y, p.x - s.grabOffset.x + g.cellWidth,
                                          p.y - s.grabOffset.y + g.cellHeight});
  const platform::WindowHandle grid = RoomChild(kRoomGrid);
  if (grid == platform::kNoWindow) return;
  const platform::Point q = platform::ToClient(grid, platform::ToScreen(s.frame, p));
  const bool left = q.x < g.zoomedRowHeaderWidth;
  const bool below = q.y >= s.shownRows[1] * g.cellHeight;
  // Scrolling up needs the pointer both left of the cells and above the grid, and goes one row per
  // visit; coming back down on the left side sets the flag again.
  if (left && q.y < 0) {
    if ((s.edgeFlags & kEdgeUp) != 0) {
      s.edgeFlags &= ~kEdgeUp;
      ScrollGridRows(1, s.firstRow[1] - 1);
      platform::RepaintNow(s.floatingCell);
    }
  } else if (left) {
    s.edgeFlags |= kEdgeUp;
  }
  if (below) {
    // Scrolling down also goes one row per visit and ends when the last room row is in view: with
    // 12 rows and 8 shown, that is at first row 4.
    if ((s.edgeFlags & kEdgeDown) != 0 && s.firstRow[1] + s.shownRows[1] < s.roomRowCount) {
      s.edgeFlags &= ~kEdgeDown;
      ScrollGridRows(1, s.firstRow[1] + 1);
      platform::RepaintNow(s.floatingCell);
    }
  } else {
    s.edgeFlags |= kEdgeDown;
  }
}

void DropDraggedClass(platform::Point p) {
  RoomAssignmentState& s = RoomAssignment();
  platform::ReleaseMouse();
  s.dragArmed = false;
  const platform::WindowHandle grid = RoomChild(kRoomGrid);
  const platform::Point q = grid != platform::kNoWindow ? platform::ToClient(grid, platform::ToScreen(s.frame, p)) : p;
  const platform::Rect area = grid != platform::kNoWindow ? platform::ClientRect(grid) : platform::Rect{};
  const int r = s.movingRow;
  const bool hasRow = r >= 1 && r <= s.rowCount && HasRoomRow(s.rows[static_cast<std::size_t>(r)].room);
  const int hit = area.Contains(q) ? RoomGridCellAtPoint(q, 1) : -1;
  // Released off the room rows, a class that has a room row gets -1 and one without gets 0. On a
  // room row the result is 1, or 0 if the class already sits there. The column plays no part, so a
  // row header works like its cells.
  int direction = hasRow ? -1 : 0;
  if (hit >= 0) {
    const int target = s.firstRow[1] + (hit >> 16);
    if (target < s.roomRowCount) {
      direction = !hasRow || SlotOfClassRow(r) != target ? 1 : 0;
      if (direction == 1) {
        s.currentPane = 1;
        s.currentRow = hit >> 16;
      }
    }
  }
  AssignRoomToClass(direction);
}

void HideRoomFloatingCell() {
  RoomAssignmentState& s = RoomAssignment();
  if (s.floatingCell == platform::kNoWindow) return;
  platform::ShowWindowAs(s.floatingCell, platform::ShowMode::Hide);
  // Clearing the handle lets OnMouseMoveRoomGrid start another drag. The capture is released just
  // if the frame still holds it, as DropDraggedClass lets go of it before the move ends.
  s.floatingCell = platform::kNoWindow;
  if (platform::MouseCaptor() == s.frame) platform::ReleaseMouse();
}

bool RegisterRoomPaneClasses() {
  if (!platform::WindowClassRegistered(kRoomGridClass)) {
    platform::WindowClass c;
    c.name = kRoomGridClass;
    c.procedure = ProgHorAsignaAula1WndProc;
    // Without this the panes would get no double click messages, and OnDoubleClickRoomGrid would
    // not run.
    c.doubleClicks = true;
    if (!platform::RegisterWindowClass(c)) return false;
  }
  return RegisterRoomUnitPaneClass();
}

}  // namespace views
