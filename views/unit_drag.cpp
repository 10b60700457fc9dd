// Dragging a unit with the mouse: the floating cell follows the pointer
// while the editor holds the capture, the grids scroll once per entry into
// an edge zone, the current cell follows the pointer, and the drop ends the
// move.
#include <algorithm>
#include <cstdlib>

#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/move_target_checks.h"
#include "views/string_ids.h"
#include "views/unit_move.h"

namespace views {
namespace {

// These bits are kept in edgeFlags. A set bit means that the zone has had its scroll and must be
// left before it can scroll again.
constexpr int kRightEdge = 0x01;
constexpr int kLeftEdge = 0x02;
constexpr int kBottomEdge = 0x04;
constexpr int kTopEdge = 0x08;
constexpr int kFixCodeJ = 3;     // GetUnitFixCode: 1 f, 2 F, 3 J

// The editor's grids scroll together through the left grid; the columns of
// the horizontal form through its frame.
void ScrollGrids(bool horizontal, bool forward) {
  platform::Message scroll;
  scroll.id = horizontal ? platform::Msg::HScroll : platform::Msg::VScroll;
  scroll.scrollCode = forward ? platform::ScrollCode::LineDown : platform::ScrollCode::LineUp;
  const platform::WindowHandle target = HorizontalFormOpen() ? Editor().frame : EditorChild(kLeftGrid);
  if (target != platform::kNoWindow) platform::SendMsg(target, scroll);
}

// The visible row of the current element in the horizontal form's grid.
int CurrentRowOffset() {
  const EditorState& e = Editor();
  // The mask keeps the index within 0 to 3. The result is negative when the current element is
  // scrolled off above the first row, and then CellAt finds no cell.
  return ListPosition(e.currentKind) - e.firstGridRow[static_cast<std::size_t>(e.currentKind & 3)];
}

// The grid the pointer moves over, and the point in its client coordinates.
platform::WindowHandle GridUnderMove(platform::Point frameAt, platform::Point& at) {
  // The point is written only when a grid is returned, so callers must check the handle before
  // using it.
  const EditorState& e = Editor();
  const platform::Point screen = platform::ToScreen(e.frame, frameAt);
  if (HorizontalFormOpen()) {
    const platform::WindowHandle grid = EditorChild(e.moveMode);
    if (grid != platform::kNoWindow) at = platform::ToClient(grid, screen);
    return grid;
  }
  platform::WindowHandle grid = EditorChild(e.moveMode == kLeftGrid ? kLeftGrid : kRightGrid);
  // Only with the unit list open may the pointer pass into the other grid. Otherwise the move
  // keeps to its own grid, even when the pointer is outside it.
  if (e.unitList != 0 && grid != platform::kNoWindow && !platform::WindowRect(grid).Contains(screen)) {
    grid = EditorChild(e.moveMode == kLeftGrid ? kRightGrid : kLeftGrid);
  }
  if (grid != platform::kNoWindow) at = platform::ToClient(grid, screen);
  return grid;
}

// (column, row) of the visible cell under a grid point; false outside the
// cells (in the horizontal form, outside the current element's row).
bool CellAt(platform::Point p, int& column, int& row) {
  const EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  // The size checks also guard the divisions below. With labels 40 wide and cells 50 wide, x = 145
  // falls in column 2.
  if (p.x < g.zoomedLabelWidth || p.y < g.headerHeight || g.zoomedCellWidth <= 0 || g.zoomedCellHeight <= 0) return false;
  column = (p.x - g.zoomedLabelWidth) / g.zoomedCellWidth;
  row = (p.y - g.headerHeight) / g.zoomedCellHeight;
  if (HorizontalFormOpen()) return column < Columns().visibleColumns && row == CurrentRowOffset();
  // The rows end at the hit limit or at the last shown period, whichever comes first.
  const int rows = std::min(e.hitRowLimit, ShownPeriodCount() - e.firstRow);
  return column < e.visibleDays && row < rows && e.firstDay + column < model::DayCount();
}

// The cell of a visible cell.
int CellAtView(int column, int row) {
  const EditorState& e = Editor();
  if (HorizontalFormOpen()) return CellOfColumn(Columns().firstColumn + column);
  // Cells are numbered by day and then period: with 6 periods, day 3 and period 4 give 22.
  return (e.firstDay + column) * model::PeriodsPerDay() + ShownPeriod(e.firstRow + row);
}

void PlaceFloatingCell(platform::Point frameAt) {
  const EditorState& e = Editor();
  if (e.floatingCell == platform::kNoWindow) return;
  // Taking off the grab offset keeps the point that was seized under the pointer.
  const int left = frameAt.x - e.grabOffset.x;
  const int top = frameAt.y - e.grabOffset.y;
  // The floating cell is as long as the whole chain, across the horizontal form or down the other
  // one. Two units in cells of 50 by 20 make 100 by 20 or 50 by 40.
  const int chain = std::max(1, e.chainLengthShown);
  const bool across = HorizontalFormOpen();
  const int width = (across ? chain : 1) * e.geometry.zoomedCellWidth;
  const int height = (across ? 1 : chain) * e.geometry.zoomedCellHeight;
  platform::MoveWindowTo(e.floatingCell, {left, top, left + width, top + height});
}

// Scrolls once per entry into an edge zone; true when it scrolled.
bool ScrollAtEdges(platform::WindowHandle grid, platform::Point p) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  bool scrolled = false;
  // Leaving a zone clears its bit and so arms it again. When there is nothing more to scroll, the
  // bit is left clear, so the zone stays armed.
  const auto zone = [&](bool inside, int flag, bool may, bool horizontal, bool forward) {
    if (!inside) {
      e.edgeFlags &= ~flag;
      return;
    }
    if ((e.edgeFlags & flag) != 0 || !may) return;
    ScrollGrids(horizontal, forward);
    e.edgeFlags |= flag;
    scrolled = true;
  };
  if (HorizontalFormOpen()) {
    const ColumnView& c = Columns();
    zone(p.x < g.zoomedLabelWidth, kLeftEdge, c.firstColumn > 0, true, false);
    zone(p.x > g.zoomedLabelWidth + g.zoomedCellWidth * c.visibleColumns, kRightEdge, c.firstColumn + c.visibleColumns < c.totalColumns, true, true);
    return scrolled;
  }
  const int bottom = platform::ClientRect(grid).bottom;
  // The left zone is only one character wide, not the whole label column, so most of the labels
  // can be crossed without scrolling.
  zone(p.x < FixedCharWidth(), kLeftEdge, e.firstDay > 0, true, false);
  zone(p.x > g.zoomedLabelWidth + g.zoomedCellWidth * e.visibleDays, kRightEdge, e.firstDay + e.visibleDays < model::DayCount(), true, true);
  zone(p.y < g.headerHeight, kTopEdge, e.firstRow > 0, false, false);
  zone(p.y > bottom - FontLineHeight(), kBottomEdge, e.firstRow + e.visibleRows < ShownPeriodCount(), false, true);
  return scrolled;
}

}  // namespace

bool DragPointerMoved(const platform::Message& m) {
  EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow || e.unitList != 0) return false;
  // The first move after a press only notes where it began. With characters 8 wide, a later move
  // must then go more than 4 pixels sideways, or more than half a line up or down, to count as a
  // drag.
  if (!e.dragPending) {
    e.dragPending = true;
    e.dragStart = m.point;
    return false;
  }
  return std::abs(m.point.x - e.dragStart.x) > FixedCharWidth() / 2 || std::abs(m.point.y - e.dragStart.y) > FixedLineHeight() / 2;
}

void BeginDragOfCursorUnit(const platform::Message& m) {
  EditorState& e = Editor();
  // Cleared even when the drag is refused below, so the next move notes a new starting point.
  e.dragPending = false;
  if (model::GetUnitFixCode(e.cursorUnit) == kFixCodeJ) {
    services::ShowErrorById(kStrFixedJ);
    return;
  }
  // The flag is set from the Shift key before the move starts.
  SetFormatChangeFlag((m.modifiers & platform::mod::kShift) != 0);
  StartDraggingUnit(platform::WindowId(m.window), e.dragStart.x, e.dragStart.y, m.point.x, m.point.y);
}

void StartDraggingUnit(int gridId, int startX, int startY, int x, int y) {
  EditorState& e = Editor();
  const platform::WindowHandle grid = EditorChild(gridId);
  if (grid == platform::kNoWindow || e.frame == platform::kNoWindow) return;
  RepaintEditorGrids();
  const EditorGeometry& g = e.geometry;
  e.floatingCell = EditorChild(kFloatingCell);
  const bool across = HorizontalFormOpen();
  const int column = across ? Columns().cursorOffset : e.cursorColumn;
  const int row = across ? CurrentRowOffset() : e.cursorRow;
  // Measured from the press and not from the present pointer, so the distance covered before the
  // drag began does not shift the grip. It is relative to the corner of the cursor's cell.
  e.grabOffset = {startX - (g.zoomedLabelWidth + g.zoomedCellWidth * column), startY - (g.headerHeight + g.zoomedCellHeight * row)};
  e.chainLengthShown = model::CountChainUnits(e.cursorUnit);
  const platform::Point frameAt = platform::ToClient(e.frame, platform::ToScreen(grid, platform::Point{x, y}));
  if (StartUnitMove(0) == 0) {
    // The handle was set before the move was accepted. It has to be taken back here, because
    // DragPointerMoved refuses any new drag while it is set.
    e.floatingCell = platform::kNoWindow;
    return;
  }
  PlaceFloatingCell(frameAt);
  if (e.floatingCell != platform::kNoWindow) platform::ShowWindowAs(e.floatingCell, platform::ShowMode::ShowNoActivate);
  // With the capture on the frame, the pointer positions that follow are in frame coordinates, as
  // PlaceFloatingCell and GridUnderMove expect.
  platform::CaptureMouse(e.frame);
  // With every bit set, a drag that begins inside an edge zone does not scroll until the pointer
  // has left that zone and come back. In the horizontal form the zones are armed from the start.
  e.edgeFlags = across ? 0 : kAllEdges;
}

void FollowDraggedUnit(int x, int y) {
  EditorState& e = Editor();
  PlaceFloatingCell({x, y});
  platform::Point p;
  const platform::WindowHandle grid = GridUnderMove({x, y}, p);
  if (grid == platform::kNoWindow) return;
  // Scrolling comes before the cell is worked out, so that the hit test uses the new first day,
  // row or column.
  if (ScrollAtEdges(grid, p)) RepaintFloatingCell();
  int column = 0;
  int row = 0;
  e.currentCell = CellAt(p, column, row) ? CellAtView(column, row) : -1;
  RepaintUnitsPane();
}

void DropDraggedUnit(int x, int y) {
  EditorState& e = Editor();
  e.dragPending = false;
  platform::ReleaseMouse();
  platform::Point p;
  const platform::WindowHandle grid = GridUnderMove({x, y}, p);
  const int own = model::UnitCellInWorkingTimetable(e.movedUnit);
  const int periods = model::PeriodsPerDay();
  // Stays 0 when the unit is dropped on its own cell with the list closed, or when the move is not
  // confirmed.
  int answer = 0;
  int column = 0;
  int row = 0;
  if (grid != platform::kNoWindow && CellAt(p, column, row)) {
    const int cell = CellAtView(column, row);
    if (cell != own || e.unitList != 0) {
      answer = ConfirmUnitMovable(e.movedUnit);
      if (answer != 0 && HorizontalFormOpen()) {
        // The view cursor moves only after a confirmed drop, and CurrentCellFromView below runs
        // once it is in place.
        Columns().cursorOffset = column;
      } else if (answer != 0) {
        e.cursorColumn = column;
        e.cursorRow = row;
      }
    }
  } else if (e.unitList == 0 && own != model::kNoCell) {
    // Dropped outside the cells, a placed unit is brought back into view at its own cell before
    // the question. With 6 periods, cell 15 is day 2, period 3.
    ScrollViewToCell(own / periods, own % periods);
    answer = ConfirmUnitMovable(e.movedUnit);
  }
  CurrentCellFromView();
  CompleteUnitMove(answer);
  SyncGridScrollBars();
}

}  // namespace views
