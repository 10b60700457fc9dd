// The cell cursor of the distribution grids: which pair a cell holds, the
// cursor column moved by the mouse and the arrows, the columns scrolled by
// Shift and the wheel, and the clicks of the pick list.
#include <algorithm>
#include <cstdlib>

#include "departments/distribution_cells.h"
#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_searches.h"
#include "departments/distribution_tips.h"
#include "model/model.h"
#include "platform/control_mouse.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/program_preferences.h"

namespace departments {
namespace {

// Turns key and mouse messages on the distribution grids into cursor moves, column scrolling and
// the moving of a pair to another cell. DistributionWindowState carries the move: pendingDrag
// remembers a pair pressed on, moveSource the pair being moved, and a visible floating cell marks
// a mouse drag. A drag runs from OnGridMouseMove through OnPairDragMouseMove and the timer to
// OnPairDragButtonUp; by command, MoveCursorPair picks the pair up on one call and drops it on the
// next. UpdateMoveState has to follow a change of moveSource, because it enables windows and
// writes the prompt from it.
constexpr int kStrDestination = 551;
// One step per tick, so at most five rows or columns a second.
constexpr int kAutoScrollMs = 200;
// kNoScroll also means that no automatic scroll is running: OnAutoScrollTimer stops its timer when
// the direction falls back to it.
enum Direction : int { kNoScroll = 0, kScrollUp, kScrollDown, kScrollLeft, kScrollRight };


// Repaints just the current row, which is enough when only the cursor column changed; without a
// current row the whole list is repainted.
void RepaintSelectedRow(int grid) {
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int row = platform::ListCurrent(list);
  if (row >= 0) platform::InvalidateArea(list, platform::ListItemRect(list, row));
  else platform::InvalidateWindow(list);
}

// The cursor brought into view after it moved.
void ShowCursorColumn(int grid) {
  GridView& v = DistributionWindow().views[grid];
  int first = services::ScrollToShow(v.firstColumn, std::max(v.visibleColumns - 1, 0), v.cursorColumn);
  first = std::clamp(first, 0, v.rangeEnd);
  // The right arrow raises cursorColumn without a limit, so the limit is set here. With first at
  // its maximum of 5 and 10 visible columns, a cursor on 15 goes back to 14.
  if (v.cursorColumn >= first + v.visibleColumns) v.cursorColumn = first + v.visibleColumns - 1;
  if (first != v.firstColumn) ScrollGridToColumn(grid, first);
  RepaintSelectedRow(grid);
  ShowCursorNotes();
}

// True means the key is used up. Insert works on every grid, the arrows on all but kGrid30. An
// arrow or Insert with a modifier is left to the list.
bool OnGridKey(int grid, platform::Message& m) {
  if (m.id != platform::Msg::KeyDown) return false;
  if (m.key == platform::key::kInsert && m.modifiers == 0) {
    ShowCursorTip(grid);
    return true;
  }
  if (grid == kGrid30) return false;
  GridView& v = DistributionWindow().views[grid];
  if (m.key == platform::key::kLeft && m.modifiers == 0) {
    // At column 0 nothing moves, but the key is still consumed so that the list box does not act
    // on it.
    if (v.cursorColumn > 0) {
      --v.cursorColumn;
      ShowCursorColumn(grid);
    }
    return true;
  }
  if (m.key == platform::key::kRight && m.modifiers == 0) {
    ++v.cursorColumn;
    ShowCursorColumn(grid);
    return true;
  }
  return false;
}

// Posts a command instead of acting at once, so it runs after the double click has been handled.
// Ctrl is tested before Alt and Alt before Shift: Alt with Shift gives 2517. 2535 is the id for
// which MoveCursorPair sets kMoveAllBit.
bool OnGridDoubleClick(const platform::Message& m) {
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  const bool shift = (m.modifiers & platform::mod::kShift) != 0;
  const bool alt = (m.modifiers & platform::mod::kAlt) != 0;
  int command = 2534;
  if (ctrl && shift) command = 2525;
  else if (ctrl) command = 2518;
  else if (alt) command = 2517;
  else if (shift) command = 2535;
  platform::PostMsg(DistributionWindow().window, platform::CommandMessage(command));
  return true;
}

// The pointer in the window's client coordinates.
platform::Point InWindow(platform::WindowHandle from, platform::Point point) {
  return platform::ToClient(DistributionWindow().window, platform::ToScreen(from, point));
}

// Centres the cell on a point in the window's client coordinates, not a grid's. With characters 8
// wide and 16 high it reaches 44 pixels to each side and 10 up and down. Once it is visible, the
// other handlers take a drag to be running.
void ShowFloatingCell(platform::Point at) {
  const DistributionWindowState& w = DistributionWindow();
  const int halfWidth = 11 * CharWidth() / 2;
  const int halfHeight = 5 * CharHeight() / 8;
  platform::MoveWindowTo(w.floatingCell, {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight});
  // Made before the lists, the cell would stay under them.
  platform::SetZOrder(w.floatingCell, platform::ZOrder::Top);
  // Shown without activation, the cell leaves the keyboard focus where it was.
  platform::ShowWindowAs(w.floatingCell, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(w.floatingCell);
}

// Takes up the cursor pair on the first move, starts the move once the
// pointer went far enough; true when the move was consumed.
bool OnGridMouseMove(int grid, const platform::Message& m) {
  DistributionWindowState& w = DistributionWindow();
  const bool buttonDown = (m.modifiers & platform::mod::kLeftButton) != 0;
  // No drag begins without the left button, during another drag, while a pair picked up by command
  // waits for its target, or over the row header.
  if (!buttonDown || platform::WindowVisible(w.floatingCell) || w.moveSource >= 0 || m.point.x <= GridRowHeaderWidth(grid)) return false;
  // pendingDrag holds the pair number plus one, so 0 can mean none and pair 0 can still be
  // dragged, as 1.
  if (w.pendingDrag == 0) {
    const platform::WindowHandle list = w.grids[grid];
    const int row = platform::ListCurrent(list);
    const CellPair cell = row > 0 ? PairAtCell(kGridIds[grid], row, w.views[grid].cursorColumn) : CellPair{};
    if (cell.HoldsPair()) {
      w.pendingDrag = cell.pair + 1;
      w.dragStart = m.point;
    }
    return false;
  }
  // The pointer must leave a box of half a character around dragStart, so a slightly shaky click
  // starts no move. With 8 by 16 characters, 5 pixels sideways or 9 up or down are enough.
  if (std::abs(m.point.x - w.dragStart.x) <= CharWidth() / 2 && std::abs(m.point.y - w.dragStart.y) <= CharHeight() / 2) return false;
  // Shift counts at the moment the drag starts, not when the button went down or is released.
  const bool all = (m.modifiers & platform::mod::kShift) != 0;
  const std::uint8_t bits = services::pref::Byte(kPrefMoveBits);
  services::pref::SetByte(kPrefMoveBits, static_cast<std::uint8_t>(all ? bits | kMoveAllBit : bits & ~kMoveAllBit));
  w.moveSource = w.pendingDrag - 1;
  w.pendingDrag = 0;
  ShowFloatingCell(InWindow(w.grids[grid], m.point));
  // With the capture on the window, moves and the release reach it even when the pointer is
  // outside the grids.
  platform::CaptureMouse(w.window);
  UpdateMoveState();
  return true;
}

// The grid under a point of the screen, -1 none; never the foreign
// subjects list, which takes no pair and is greyed while one is moved.
int GridAtPoint(platform::Point screen) {
  const DistributionWindowState& w = DistributionWindow();
  for (int grid = 0; grid < kGridCount; ++grid) {
    if (grid == kGrid30) continue;
    const platform::Rect r = platform::WindowRect(w.grids[grid]);
    // The right and bottom edges are exclusive, so a point where two grids touch belongs to one of
    // them only. Hidden grids keep a rectangle but must not be hit.
    if (platform::WindowVisible(w.grids[grid]) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
      return grid;
    }
  }
  return -1;
}

// The bands are two character heights deep at top and bottom and four character widths at the
// sides. Rows are tested first, so a corner scrolls up or down. With a list from 100 to 400 and
// characters 16 high, y below 132 scrolls up and y from 368 on scrolls down.
int ScrollDirectionAt(int grid, platform::Point screen) {
  const platform::Rect r = platform::WindowRect(DistributionWindow().grids[grid]);
  if (screen.y < r.top + 2 * CharHeight()) return kScrollUp;
  if (screen.y >= r.bottom - 2 * CharHeight()) return kScrollDown;
  if (screen.x < r.left + 4 * CharWidth()) return kScrollLeft;
  if (screen.x >= r.right - 4 * CharWidth()) return kScrollRight;
  return kNoScroll;
}

// Ends only the mouse side of a move. moveSource stays set, since OnPairDragButtonUp still needs
// it for CompleteMove or clears it itself.
void EndDrag() {
  DistributionWindowState& w = DistributionWindow();
  platform::StopTimer(w.window, kAutoScrollTimer);
  w.autoScrollDirection = kNoScroll;
  w.autoScrollGrid = -1;
  if (w.floatingCell != platform::kNoWindow) platform::ShowWindowAs(w.floatingCell, platform::ShowMode::Hide);
}

// While a pair is dragged the window follows the pointer, also when the
// window system gives the moves and the release to the list under it.
bool ForwardDragToWindow(platform::WindowHandle list, const platform::Message& m) {
  if (!platform::WindowVisible(DistributionWindow().floatingCell)) return false;
  if (m.id != platform::Msg::MouseMove && m.id != platform::Msg::LeftButtonUp) return false;
  platform::Message inWindow = m;
  inWindow.window = DistributionWindow().window;
  // The point arrives in list coordinates, but the drag handlers expect those of the window.
  inWindow.point = InWindow(list, m.point);
  return m.id == platform::Msg::MouseMove ? OnPairDragMouseMove(inWindow) : OnPairDragButtonUp(inWindow);
}

// A list box shows no menu of its own: a right press on it is the window's
// request for its context menu, or for a tip (Ctrl held or menus off).
bool PassRightPressToWindow(platform::WindowHandle list, const platform::Message& m) {
  platform::Message request;
  request.id = platform::Msg::ContextMenu;
  request.control = list;
  request.point = platform::ToScreen(list, m.point);
  platform::SendMsg(DistributionWindow().window, request);
  return true;
}

// The order of the tests matters: right press, Shift with the wheel and a running drag are served
// for kGrid30 too, the rest only for grids with a cursor column.
bool OnGridMouse(int grid, const platform::Message& m) {
  DistributionWindowState& w = DistributionWindow();
  const platform::WindowHandle list = w.grids[grid];
  if (m.id == platform::Msg::RightButtonDown) return PassRightPressToWindow(list, m);
  if (m.id == platform::Msg::MouseWheel && (m.modifiers & platform::mod::kShift) != 0) {
    // One column per wheel message, whatever the size of the delta; turning up goes left.
    ScrollGridToColumn(grid, w.views[grid].firstColumn + (m.wheelDelta > 0 ? -1 : 1));
    return true;
  }
  if (ForwardDragToWindow(w.grids[grid], m)) return true;
  if (grid == kGrid30) return false;
  // A press released without a drag must forget its pair, or the next press and move would drag
  // the old one.
  if (m.id == platform::Msg::LeftButtonUp) w.pendingDrag = 0;
  if (m.id == platform::Msg::LeftButtonDoubleClick) return OnGridDoubleClick(m);
  if (m.id == platform::Msg::MouseMove) return OnGridMouseMove(grid, m);
  if (m.id != platform::Msg::LeftButtonDown) return false;
  // Counts the rows from the top one shown to the end, to tell a press on a row from one on the
  // empty space below. With 12 items, top index 4 and rows 16 high, y must be under 128.
  const int rows = platform::ListCount(list) - platform::ListTopIndex(list);
  const int rowHeight = std::max(platform::ListItemHeight(list), 1);
  if (m.point.y < rowHeight * rows && PutCursorColumnAt(grid, m.point.x)) {
    platform::GiveFocus(list);
    RepaintSelectedRow(grid);
  }
  // The press is not consumed, so the list box can still choose the row itself.
  return false;
}

bool OnPickListMouse(const platform::Message& m) {
  DistributionWindowState& w = DistributionWindow();
  if (m.id == platform::Msg::RightButtonDown) return PassRightPressToWindow(w.pickList, m);
  if (m.id != platform::Msg::LeftButtonDown) return false;
  const int item = platform::ListItemFromPoint(w.pickList, m.point);
  if (item < 0) return false;
  const platform::Rect row = platform::ListItemRect(w.pickList, item);
  // Presses in the first six character widths stay with the list; further right a press moves the
  // caret and scrolls the grids to the department instead.
  if (m.point.x <= row.left + 6 * CharWidth()) return false;
  platform::GiveFocus(w.pickList);
  platform::SetListCaret(w.pickList, item);
  ScrollGridsToDepartment(RowKeyAt(w.pickList, item).key);
  platform::InvalidateWindow(w.pickList);
  return true;
}

}  // namespace

// Expects window coordinates, as the capture or ForwardDragToWindow delivers them.
bool OnPairDragMouseMove(const platform::Message& m) {
  DistributionWindowState& w = DistributionWindow();
  if (!platform::WindowVisible(w.floatingCell)) return false;
  ShowFloatingCell(m.point);
  const platform::Point screen = platform::ToScreen(w.window, m.point);
  // Kept in screen coordinates for OnAutoScrollTimer, which gets no pointer position of its own
  // and must go on scrolling while the mouse rests.
  w.dragPointer = screen;
  const int grid = GridAtPoint(screen);
  const int direction = grid < 0 ? kNoScroll : ScrollDirectionAt(grid, screen);
  // Only a new direction or another grid starts the timer, so moving about within one band leaves
  // the running timer alone.
  if (direction != kNoScroll && (direction != w.autoScrollDirection || grid != w.autoScrollGrid)) {
    w.autoScrollDirection = direction;
    w.autoScrollGrid = grid;
    platform::StartTimer(w.window, kAutoScrollTimer, kAutoScrollMs);
  }
  return true;
}

void OnAutoScrollTimer() {
  DistributionWindowState& w = DistributionWindow();
  const platform::Point screen = w.dragPointer;
  const int grid = w.autoScrollGrid;
  if (grid < 0 || GridAtPoint(screen) != grid) {
    // With the direction reset, coming back into a band counts as a change and OnPairDragMouseMove
    // starts the scroll again.
    w.autoScrollDirection = kNoScroll;
    return;
  }
  const platform::WindowHandle list = w.grids[grid];
  const int top = platform::ListTopIndex(list);
  const GridView& v = w.views[grid];
  const bool stillThere = ScrollDirectionAt(grid, screen) == w.autoScrollDirection;
  switch (w.autoScrollDirection) {
    case kScrollUp:
      if (top == 0 || !stillThere) w.autoScrollDirection = kNoScroll;
      else platform::SetListTopIndex(list, top - 1);
      break;
    case kScrollDown:
      platform::SetListTopIndex(list, top + 1);
      // The last possible top index is not worked out: the list is scrolled first, and an
      // unchanged top index shows that the end was reached.
      if (platform::ListTopIndex(list) == top || !stillThere) w.autoScrollDirection = kNoScroll;
      break;
    case kScrollLeft:
      if (v.firstColumn > 0) ScrollGridToColumn(grid, v.firstColumn - 1);
      else w.autoScrollDirection = kNoScroll;
      break;
    case kScrollRight:
      // rangeEnd is the highest first column, the same limit ShowCursorColumn keeps.
      if (v.firstColumn < v.rangeEnd) ScrollGridToColumn(grid, v.firstColumn + 1);
      else w.autoScrollDirection = kNoScroll;
      break;
    default: break;
  }
  if (w.autoScrollDirection == kNoScroll) platform::StopTimer(w.window, kAutoScrollTimer);
}

// Drops the pair on the row under the pointer. Released outside the grids that take pairs, the
// move is cancelled and the disabled windows are enabled again.
bool OnPairDragButtonUp(const platform::Message& m) {
  DistributionWindowState& w = DistributionWindow();
  if (!platform::WindowVisible(w.floatingCell)) return false;
  platform::ReleaseMouse();
  EndDrag();
  const platform::Point screen = platform::ToScreen(w.window, m.point);
  const int grid = GridAtPoint(screen);
  if (grid < 0) {
    w.moveSource = -1;
    UpdateMoveState();
    RepaintDistributionLists();
    return true;
  }
  const platform::WindowHandle list = w.grids[grid];
  const int row = platform::ListItemFromPoint(list, platform::ToClient(list, screen));
  if (row >= 0) CompleteMove(grid, row);
  return true;
}

// Works in two steps: the first call takes up the cursor pair, the next one completes the move at
// the current row of the focused grid. The id matters only in the first step, where 2535 sets
// kMoveAllBit and other ids clear it.
void MoveCursorPair(int id) {
  DistributionWindowState& w = DistributionWindow();
  const int grid = GetFocusedGrid();
  if (grid < 0 || grid == kGrid30) return;
  const platform::WindowHandle list = w.grids[grid];
  if (w.moveSource >= 0) {
    CompleteMove(grid, platform::ListCurrent(list));
    return;
  }
  const int row = platform::ListCurrent(list);
  const CellPair cell = row > 0 ? PairAtCell(kGridIds[grid], row, w.views[grid].cursorColumn) : CellPair{};
  if (!cell.HoldsPair()) return;
  // A pair remembered from a mouse press must not start a drag of its own after this move.
  w.pendingDrag = 0;
  const std::uint8_t bits = services::pref::Byte(kPrefMoveBits);
  services::pref::SetByte(kPrefMoveBits, static_cast<std::uint8_t>(id == 2535 ? bits | kMoveAllBit : bits & ~kMoveAllBit));
  w.moveSource = cell.pair;
  UpdateMoveState();
}

// In pixels: with characters 8 wide, 128 for kGrid28 and 160 for the others.
int GridRowHeaderWidth(int grid) { return (grid == kGrid28 ? 16 : 20) * CharWidth(); }
// One cell spans several list columns, two in kGrid28 and three elsewhere.
int GridCellWidth(int grid) { return (grid == kGrid28 ? 2 : 3) * ListColumnWidth(kGridIds[grid]); }

// Leaves the cursor as it was and returns false when x is outside the visible cells. With a header
// of 160, cells of 60 and firstColumn 4, x = 300 gives 140 / 60 = 2 and so column 6.
bool PutCursorColumnAt(int grid, int x) {
  if (grid < 0 || grid == kGrid30) return false;
  GridView& v = DistributionWindow().views[grid];
  const int header = GridRowHeaderWidth(grid);
  // At least 1, because the width is a divisor below.
  const int cell = std::max(GridCellWidth(grid), 1);
  if (x < header || x >= header + cell * v.visibleColumns) return false;
  v.cursorColumn = v.firstColumn + (x - header) / cell;
  return true;
}

// The row key decides the kind of row: below kLevelRowBase it is the teacher, below
// kHeadingRowBase a level of a department, and from there on headings and totals, which hold no
// pair. A row or column out of range gives a cell without a pair; on a teacher row the teacher is
// still filled in.
CellPair PairAtCell(int listId, int row, int column) {
  CellPair cell;
  DistributionWindowState& w = DistributionWindow();
  const int grid = GridIndexOfId(listId);
  if (grid < 0 || grid == kGrid30 || row < 1 || column < 0) return cell;
  const platform::WindowHandle list = w.grids[grid];
  if (row >= platform::ListCount(list)) return cell;
  const RowKey key = RowKeyAt(list, row);
  const auto at = static_cast<std::size_t>(column);
  if (key.key < kLevelRowBase) {
    cell.teacher = key.key;
    const std::vector<RowCell> cells = TeacherRowCells(key.key);
    if (at < cells.size()) {
      cell.subject = cells[at].subject;
      cell.pair = cells[at].firstPair;
    }
    return cell;
  }
  if (key.key >= kHeadingRowBase) return cell;
  const std::vector<RowCell> cells = LevelRowCells(key.department, key.key - kLevelRowBase, w.scratch);
  if (at >= cells.size()) return cell;
  cell.teacher = 0;
  cell.subject = cells[at].subject;
  cell.unassigned = cells[at].unassigned;
  if (cell.unassigned != 0) {
    // Unassigned copies are kept under teacher 0 of the department, so the first pair of that
    // owner with the subject is the one meant.
    cell.pair = model::FindFirstPair(model::MakeOwnerWord(0, key.department), w.scratch.subjectPositions[cell.subject]);
  }
  return cell;
}

// Gives -1 when the focus is elsewhere, such as in the pick list or a note box. kGrid30 can be
// returned too, so callers that need a pair test for it.
int GetFocusedGrid() {
  const platform::WindowHandle focus = platform::FocusedWindow();
  const DistributionWindowState& w = DistributionWindow();
  for (int grid = 0; grid < kGridCount; ++grid) {
    // Without the test for kNoWindow, a grid not yet created would match when nothing has the
    // focus.
    if (w.grids[grid] == focus && focus != platform::kNoWindow) return grid;
  }
  return -1;
}

CellPair CursorCell() {
  const int grid = GetFocusedGrid();
  if (grid < 0 || grid == kGrid30) return {};
  const DistributionWindowState& w = DistributionWindow();
  // The row may be -1 or a heading here; PairAtCell answers both with a cell that holds no pair.
  return PairAtCell(kGridIds[grid], platform::ListCurrent(w.grids[grid]), w.views[grid].cursorColumn);
}

// The filters capture the grid index and look up the state on each message, so they follow later
// changes of the view.
void InstallGridFilters(platform::WindowHandle list, int grid) {
  platform::SetControlKeyFilter(list, [grid](platform::Message& m) { return OnGridKey(grid, m); });
  platform::SetControlMouseFilterWithRightButton(list, [grid](const platform::Message& m) { return OnGridMouse(grid, m); });
}

void InstallPickListFilter(platform::WindowHandle list) { platform::SetControlMouseFilterWithRightButton(list, OnPickListMouse); }

// Run after moveSource changes. While a pair is moved, the pick list, kGrid30 and, through
// ShowCursorNotes, the note boxes are disabled; otherwise they are released and the prompt is
// emptied.
void UpdateMoveState() {
  DistributionWindowState& w = DistributionWindow();
  const bool moving = w.moveSource >= 0;
  platform::SetWindowEnabled(w.pickList, !moving);
  platform::SetWindowEnabled(w.grids[kGrid30], !moving);
  ShowCursorNotes();
  std::string text;
  if (moving && w.moveSource < model::DistributionPairCount()) {
    // The text is put together in code page 1252, where one byte is one character, so cutting the
    // code to 11 cannot split a character; it becomes UTF-8 only for the window.
    text = platform::Cp1252FromUtf8(services::LoadResString(kStrDestination));
    std::replace(text.begin(), text.end(), '\n', ' ');
    char code[16] = {};
    model::FormatCodeSpaceLevel(model::kSubjects, model::PairSubject(w.moveSource), code);
    text += std::string(code).substr(0, 11);
  }
  const platform::WindowHandle prompt = DistributionChild(kMoveStatic);
  if (prompt != platform::kNoWindow) platform::SetWindowTitle(prompt, platform::Utf8From1252(text));
}

}  // namespace departments
