// Dragging an element of the list pane with the mouse: the mouse form of
// "Mover o copiar as-pr-au o gr..." (1437). Once the pointer leaves the
// press point the element under it is picked as the command picks it, the
// drag label shows it under the pointer while the pane holds the mouse and
// the pane scrolls near its edges; the release over a cell drops it there
// as the command drops it at the cursor.
#include <algorithm>
#include <cstdint>

#include "model/model.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "ui/list_drag_scroll.h"
#include "units/window/units_command_table.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdMoveOrCopy = 1437;
constexpr int kDragScrollRows = 50;     // milliseconds between automatic scrolls
constexpr int kDragScrollColumns = 100;

bool MoveOrCopyAvailable() {
  const UnitsCommand* command = FindUnitsCommand(kCmdMoveOrCopy);
  return command != nullptr && UnitsCommandEnabled(*command, CurrentMenuFacts());
}

void SendMoveOrCopy() { platform::SendMsg(UnitsWindow().window, platform::CommandMessage(kCmdMoveOrCopy)); }

// The label is a cell less a character width.
platform::Rect LabelCell(int column, int row) {
  const ui::ListViewState& v = UnitsWindow().view;
  const int left = v.leftMargin + column * v.columnWidth;
  return {left, row * v.rowHeight, left + v.columnWidth - v.charWidth, (row + 1) * v.rowHeight};
}

// The element under the press point is picked as 1437 picks the cursor's
// (its refusals included); the label then shows it.
void StartElementDrag(platform::Point at) {
  UnitsWindowState& w = UnitsWindow();
  int column = 0;
  int row = 0;
  if (!PaneCellAtPoint(w.drag.press, column, row)) return;
  MoveListCursor(column, row);
  const int kind = ItemAtCursor().kind;
  if (kind < model::kItemSubject || kind > model::kItemTeacher || !MoveOrCopyAvailable()) return;
  SendMoveOrCopy();
  if (w.pendingMode != kPendingMove) return;
  ui::ShowDragLabel(w.pane, w.drag, LabelCell(column, row), at);
  platform::InvalidateWindow(w.drag.label);
}

void ScrollDraggedList(int row, int column) {
  ScrollToRow(row);
  ScrollToColumn(column);
}

}  // namespace

void CreateDragLabel() {
  UnitsWindowState& w = UnitsWindow();
  platform::WindowSpec label;
  label.className = kUnitsDragLabelClass;
  label.style = platform::kStyleChild;
  label.parent = w.pane;
  label.id = kDragLabelId;
  label.rect = {0, 0, 1, 1};
  w.drag = ui::ListDrag{};
  w.drag.label = platform::CreateAppWindow(label);
}

void DragElementTo(platform::Point at) {
  UnitsWindowState& w = UnitsWindow();
  if (w.drag.active) {
    ui::FollowDragLabel(w.drag, at);
  } else {
    const int halfWidth = std::max(1, services::ShellState().fonts.fixedCharWidth) / 2;
    const int halfHeight = std::max(1, services::ShellState().fonts.fixedLineHeight) / 2;
    const bool free = w.movedKind < 0 && w.pendingUnit == 0;
    if (ui::DragLeavesPressPoint(w.drag, at, halfWidth, halfHeight) && free) StartElementDrag(at);
  }
  AutoScrollDraggedList();
}

void DropDraggedElement(platform::Point at) {
  UnitsWindowState& w = UnitsWindow();
  if (!ui::EndDragLabel(w.drag)) return;
  int column = 0;
  int row = 0;
  if (PaneCellAtPoint(at, column, row)) {
    const int unit = model::SelectedItemAt(w.view.firstRow + row);
    if (DropDatumOnUnit(unit, w.view.firstColumn + column) != 0) MoveListCursor(column, row);
  }
  EndDragMode();
  RepaintCursorRow();
}

void AutoScrollDraggedList() {
  const ui::ListViewState& v = UnitsWindow().view;
  ui::AutoScrollWhileDragging(UnitsWindow().pane, v, UnitsWindow().drag, v.verticalExtent > 0, kDragScrollRows, v.horizontalExtent > 0,
                              kDragScrollColumns, ScrollDraggedList);
}

std::intptr_t ProgHorUniCasWndProc(const platform::Message& m) {
  if (m.id != platform::Msg::Paint) return platform::DefaultProcedure(m);
  const UnitsWindowState& w = UnitsWindow();
  ui::PaintDragLabel(m.window, w.movedKind, w.movedValue, w.view.charWidth);
  return 0;
}

}  // namespace units
