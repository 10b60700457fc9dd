// The list pane ProgHorUniLis of the units window: one unit per row, one
// item per cell; its cell cursor walked by keys, mouse and scroll bars, and
// the tips of its items.
#include <algorithm>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/selection/list_extent.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/cell_hover_text.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "ui/type_ahead.h"
#include "units/units.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_commands.h"
#include "units/window/units_geometry.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Message;
using platform::Msg;
using platform::Point;
using platform::Rect;

constexpr int kCmdEditCursorItem = 1458;
constexpr int kCmdEditorLastUnit = 1441;
constexpr int kCmdCursorElement = 1380;
constexpr int kCmdUnplaceWithIncompatibles = 2586;
constexpr int kCmdGoToData = 1796;

ui::ListViewState& View() { return UnitsWindow().view; }
int ListCount() { return model::UnitSelectionList().count; }
int ListWidth() { return model::UnitSelectionTotals().listWidth; }

Rect RowRect(int row) {
  const ui::ListViewState& v = View();
  const Rect client = platform::ClientRect(UnitsWindow().pane);
  return {0, row * v.rowHeight, client.right, row * v.rowHeight + v.rowHeight};
}

// The strip where the relation letters of every shown row are drawn.
Rect RelationStrip() {
  const ui::ListViewState& v = View();
  const int right = v.leftMargin + v.columnWidth - v.charWidth / 2;
  return {right - 2 * v.charWidth - v.charWidth / 2, 0, right, v.visibleRows * v.rowHeight};
}

void InvalidateRow(int row) {
  if (row < 0) return;
  platform::InvalidateArea(UnitsWindow().pane, RowRect(row), false);
}

void SetScrollPositions() {
  const ui::ListViewState& v = View();
  platform::SetScrollBarPosition(UnitsWindow().pane, platform::ScrollBarKind::Vertical, v.firstRow);
  platform::SetScrollBarPosition(UnitsWindow().pane, platform::ScrollBarKind::Horizontal, v.firstColumn);
}

// ---- Keys.

void PageList(int step) {
  const ui::ListViewState& v = View();
  if (v.verticalExtent > 0) ScrollToRow(v.firstRow + step * v.visibleRows);
}

void StepLeft() {
  const ui::ListViewState& v = View();
  if (v.cursorColumn > 0) {
    MoveListCursor(v.cursorColumn - 1, v.cursorRow);
  } else if (v.horizontalExtent > 0) {
    ScrollToColumn(v.firstColumn - 1);
  }
}

void StepRight() {
  const ui::ListViewState& v = View();
  if (v.cursorColumn + 1 < v.visibleColumns) {
    MoveListCursor(v.cursorColumn + 1, v.cursorRow);
  } else {
    ScrollToColumn(v.firstColumn + 1);
  }
}

void StepUp() {
  const ui::ListViewState& v = View();
  if (v.cursorRow > 0) {
    MoveListCursor(v.cursorColumn, v.cursorRow - 1);
  } else {
    ScrollToRow(v.firstRow - 1);
  }
}

void StepDown() {
  const ui::ListViewState& v = View();
  if (v.cursorRow + 1 >= v.visibleRows) {
    ScrollToRow(v.firstRow + 1);
  } else if (v.firstRow + v.cursorRow + 1 < ListCount()) {
    MoveListCursor(v.cursorColumn, v.cursorRow + 1);
  }
}

void ShowItemTip(int column, int row);

void OnKeyDownUnitsPane(const Message& m) {
  if (!HasCursor()) return;
  const ui::ListViewState& v = View();
  switch (m.key) {
    case platform::key::kPageUp: PageList(-1); return;
    case platform::key::kPageDown: PageList(1); return;
    case platform::key::kHome:
      if (v.cursorRow > 0) MoveListCursor(v.cursorColumn, 0);
      return;
    case platform::key::kEnd:
      if (v.cursorRow < v.visibleRows) {
        MoveListCursor(v.cursorColumn, std::min(v.firstRow + v.visibleRows, ListCount()) - v.firstRow - 1);
      }
      return;
    case platform::key::kLeft: StepLeft(); return;
    case platform::key::kRight: StepRight(); return;
    case platform::key::kUp: StepUp(); return;
    case platform::key::kDown: StepDown(); return;
    case platform::key::kInsert:
      ui::HideHoverTip();
      ShowItemTip(v.cursorColumn, v.cursorRow);
      return;
    default: return;
  }
}

// A typed character jumps to the next cell of the cursor's kind whose
// element (or day digit) begins with it.
void OnCharUnitsPane(const Message& m) {
  if (!HasCursor() || m.character < ' ') return;
  const CursorItem item = ItemAtCursor();
  if (item.kind < model::kItemSubject || item.kind > model::kItemHeader) return;
  JumpByTyping(m.character, item.kind, (m.modifiers & platform::mod::kShift) != 0);
}

// ---- Mouse.

int GestureCommand(unsigned modifiers, int itemKind) {
  const bool ctrl = (modifiers & platform::mod::kControl) != 0;
  const bool alt = (modifiers & platform::mod::kAlt) != 0;
  if (alt) return ctrl ? kCmdHorizontalLastUnit : kCmdEditorLastUnit;
  if (ctrl) return kCmdCursorElement;
  if ((modifiers & platform::mod::kShift) != 0) {
    return itemKind == model::kItemHeader ? kCmdUnplaceWithIncompatibles : kCmdGoToData;
  }
  return 0;
}

void OnLeftButtonUnitsPane(const Message& m, bool doubleClick) {
  platform::GiveFocus(UnitsWindow().pane);
  ui::HideHoverTip();
  int column = 0;
  int row = 0;
  if (!PaneCellAtPoint(m.point, column, row)) return;
  MoveListCursor(column, row);
  const int command = doubleClick ? kCmdEditCursorItem : GestureCommand(m.modifiers, ItemAtCursor().kind);
  if (command != 0) platform::SendMsg(UnitsWindow().window, platform::CommandMessage(command));
}

void ShowItemTip(int column, int row) { ShowCellTip(UnitsListSide(), column, row); }

void OnRightButtonUnitsPane(const Message& m) {
  if (!ui::HoverTipShown().empty()) return;
  int column = 0;
  int row = 0;
  if (!PaneCellAtPoint(m.point, column, row)) return;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  const bool contextMenus = (services::pref::Byte(pref::kContextMenus) & kContextMenusBit) != 0;
  if (!ctrl && contextMenus) {
    MoveListCursor(column, row);
    return;
  }
  UnitsWindow().suppressContextMenu = true;
  ShowItemTip(column, row);
}

void OnMouseMoveUnitsPane(const Message& m) {
  if ((m.modifiers & platform::mod::kLeftButton) != 0) {
    DragElementTo(m.point);
    return;
  }
  if (services::pref::Byte(pref::kMouseShape) == 0 || UnitsWindow().drag.active) return;
  int column = 0;
  int row = 0;
  int value = 0;
  int kind = model::kItemPastEnd;
  if (PaneCellAtPoint(m.point, column, row)) {
    kind = model::GetUnitListItem(model::SelectedItemAt(View().firstRow + row), View().firstColumn + column, nullptr,
                                  &value);
  }
  platform::SetCursorShape(IsPointableItem(kind, value) ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

// ---- Scrolling and painting.

void OnScrollUnitsPane(const Message& m, bool vertical) {
  const ui::ListViewState& v = View();
  if (vertical) {
    if (v.verticalExtent > 0) {
      ScrollToRow(ui::ScrolledListPosition(v.firstRow, v.visibleRows, v.verticalExtent, m.scrollCode, m.scrollPosition));
    }
  } else if (v.horizontalExtent > 0) {
    ScrollToColumn(
        ui::ScrolledListPosition(v.firstColumn, v.visibleColumns, v.horizontalExtent, m.scrollCode, m.scrollPosition));
  }
}

void OnPaintUnitsPane(const Message& m) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    const ui::ListViewState& v = View();
    const int count = ListCount();
    for (int row = 0; row < v.visibleRows && v.firstRow + row < count; ++row) {
      if (row != v.cursorRow) PaintUnitRow(canvas, model::SelectedItemAt(v.firstRow + row), row, false);
    }
    if (HasCursor()) PaintUnitRow(canvas, model::SelectedItemAt(ui::AbsoluteCursorRow(v)), v.cursorRow, true);
  }
  platform::EndPaint(m.window, info);
  ShowCursorPosition();
  AutoScrollDraggedList();
}

void OnSizeUnitsPane() {
  MeasureUnitsList();
  ui::UpdateListScrollBars(UnitsWindow().pane, View(), ListCount(), ListWidth());
  RepaintUnitsPane();
}

void OnFocusUnitsPane() {
  auto& shell = services::ShellState();
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.helpContextId = kOpenUnitsCommand;
}

}  // namespace

bool PaneCellAtPoint(Point point, int& column, int& row) {
  const ui::ListViewState& v = View();
  if (point.x < v.leftMargin || point.y < 0) return false;
  column = (point.x - v.leftMargin) / std::max(v.columnWidth, 1);
  row = point.y / std::max(v.rowHeight, 1);
  return column < v.visibleColumns && row < v.visibleRows && v.firstRow + row < ListCount();
}

bool HasCursor() {
  const ui::ListViewState& v = View();
  return v.cursorRow >= 0 && ui::AbsoluteCursorRow(v) < ListCount();
}

int CursorUnit() { return HasCursor() ? model::SelectedItemAt(ui::AbsoluteCursorRow(View())) : 0; }

int ValidCursorUnit() {
  const int unit = CursorUnit();
  return model::CheckUnitInvalid(unit) == 0 ? unit : 0;
}

void RepaintCursorRow() { MoveListCursor(View().cursorColumn, View().cursorRow); }

CursorItem ItemAtCursor() { return SideCursorItem(UnitsListSide()); }

UnitListSide UnitsListSide() {
  return {UnitsWindow().window,
          UnitsWindow().pane,
          View(),
          model::UnitSelectionList(),
          PutCursorOnListRow,
          MoveListCursor,
          ScrollToColumn,
          ListAllUnits,
          model::ActiveSelectionState().data(),
          [] { model::StoreCursorInHistory(); },
          [](int mode, int code, std::int32_t value) { AddUnitCriterion(mode, code, value); },
          ApplyChangedSelection,
          RemoveCursorUnitFromList};
}

void RemoveCursorUnitFromList() {
  model::SelectionList& list = model::EditableUnitSelectionList();
  if (list.count <= 0) return;
  ui::TakeCursorItemOutOfList(list.items, list.count, View());
  ui::UpdateListScrollBars(UnitsWindow().pane, View(), list.count, model::UnitSelectionTotals().listWidth);
  ShowCursorPosition();
  RepaintUnitsPane();
}

void MoveListCursor(int column, int row) {
  ui::ListViewState& v = View();
  if (v.cursorRow < 0 || v.firstRow + row < 0 || v.firstRow + row >= ListCount()) return;
  const platform::WindowHandle pane = UnitsWindow().pane;
  if ((services::pref::Byte(pref::kCommonElements) & 1) != 0) {
    platform::InvalidateWindow(pane, false);
  } else {
    InvalidateRow(v.cursorRow);
    InvalidateRow(row);
    platform::InvalidateArea(pane, RelationStrip(), false);
  }
  v.cursorColumn = std::max(column, 0);
  v.cursorRow = row;
  ShowCursorPosition();
}

void ShowCursorPosition() {
  UnitsWindowState& w = UnitsWindow();
  if (w.window == platform::kNoWindow) return;
  if (HasCursor()) {
    DrawStatusField(14, std::to_string(ui::AbsoluteCursorRow(w.view) + 1));
    DrawStatusField(15, std::to_string(CursorUnit()));
  } else {
    DrawStatusField(14, "");
    DrawStatusField(15, "");
    model::SetListCursorOf(model::kCountUnits, 0);
  }
  UpdateUnitsMenuState();
  const int units = model::UnitCount();
  if ((units == 0) != (w.rememberedUnitCount == 0) && ui::Notifications().updateMainMenuState) {
    ui::Notifications().updateMainMenuState();
  }
  w.rememberedUnitCount = units;
}

void PutCursorOnListRow(int row) {
  ui::ListViewState& v = View();
  ui::PlaceListCursorOnRow(v, row, ListCount());
  SetScrollPositions();
  RepaintUnitsPane();
}

void ScrollToColumn(int column) {
  ui::ListViewState& v = View();
  const int clamped = std::clamp(column, 0, v.horizontalExtent);
  if (clamped == v.firstColumn) return;
  v.firstColumn = clamped;
  SetScrollPositions();
  RepaintUnitsPane();
}

void ScrollToRow(int row) {
  ui::ListViewState& v = View();
  const int clamped = std::clamp(row, 0, v.verticalExtent);
  if (clamped == v.firstRow) return;
  v.firstRow = clamped;
  SetScrollPositions();
  RepaintUnitsPane();
}

void MeasureUnitsList() {
  ui::ListViewState& v = View();
  v.charWidth = ListCharWidth();
  v.leftMargin = v.charWidth;
  v.topMargin = 0;
  v.columnWidth = std::max(StoredColumnWidth(), 1);
  v.rowHeight = std::max(StoredRowHeight(), 1);
  if (UnitsWindow().pane != platform::kNoWindow) ui::MeasureListView(UnitsWindow().pane, v);
}

void RepaintUnitsPane() {
  if (UnitsWindow().pane != platform::kNoWindow) platform::InvalidateWindow(UnitsWindow().pane, true);
}

void UpdateLongestUnitExtent(int unit) {
  if (model::WidenUnitListExtent(unit) && UnitsWindow().pane != platform::kNoWindow) {
    ui::UpdateListScrollBars(UnitsWindow().pane, View(), ListCount(), ListWidth());
  }
}

std::intptr_t ProgHorUniLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintUnitsPane(m); return 0;
    case Msg::Size: OnSizeUnitsPane(); return 0;
    case Msg::KeyDown: OnKeyDownUnitsPane(m); return 0;
    case Msg::Char: OnCharUnitsPane(m); return 0;
    case Msg::LeftButtonDown: OnLeftButtonUnitsPane(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonUnitsPane(m, true); return 0;
    case Msg::LeftButtonUp: DropDraggedElement(m.point); return 0;
    case Msg::RightButtonDown: OnRightButtonUnitsPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveUnitsPane(m); return 0;
    case Msg::VScroll: OnScrollUnitsPane(m, true); return 0;
    case Msg::HScroll: OnScrollUnitsPane(m, false); return 0;
    case Msg::SetFocus: OnFocusUnitsPane(); return 0;
    case Msg::ContextMenu:
      return UnitsWindow().window != platform::kNoWindow ? platform::SendMsg(UnitsWindow().window, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
