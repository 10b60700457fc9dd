// The list pane ProgHorUniLis2 of the second units window: the units of the
// second list, one per row, painted as the units list paints them, with a
// cell cursor of its own walked by keys, mouse and scroll bars.
#include <algorithm>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"
#include "units/window/second_units_window.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Message;
using platform::Msg;

constexpr int kCmdSecondCursorElement = 1380;
constexpr int kSecondPaneHelpContext = 1109;

ui::ListViewState& SecondView() { return SecondUnitsView().view; }
int SecondCount() { return model::SecondUnitSelectionList().count; }

UnitRowPane SecondPane() {
  return {SecondView(), SecondUnitsView().pane, model::SecondUnitSelectionList(), SecondUnitsWindow(),
          model::SecondSelectionState().data(), true};
}

bool SecondCellAtPoint(platform::Point point, int& column, int& row) {
  const ui::ListViewState& v = SecondView();
  if (point.x < v.leftMargin || point.y < 0) return false;
  column = (point.x - v.leftMargin) / std::max(v.columnWidth, 1);
  row = point.y / std::max(v.rowHeight, 1);
  return column < v.visibleColumns && row < v.visibleRows && v.firstRow + row < SecondCount();
}

}  // namespace

void ScrollSecondToRow(int row) {
  ui::ListViewState& v = SecondView();
  const int first = std::clamp(row, 0, v.verticalExtent);
  if (first == v.firstRow) return;
  v.firstRow = first;
  v.cursorRow = std::clamp(v.cursorRow, 0, std::max(std::min(v.visibleRows, SecondCount() - first) - 1, 0));
  blocks::SetSecondListScrollRanges(blocks::kSecondUnitsList);
  RepaintSecondUnitsPane();
}

void ScrollSecondToColumn(int column) {
  ui::ListViewState& v = SecondView();
  const int first = std::clamp(column, 0, v.horizontalExtent);
  if (first == v.firstColumn) return;
  v.firstColumn = first;
  blocks::SetSecondListScrollRanges(blocks::kSecondUnitsList);
  RepaintSecondUnitsPane();
}

void PutSecondCursorOnRow(int row) {
  ui::PlaceListCursorOnRow(SecondView(), row, SecondCount());
  blocks::SetSecondListScrollRanges(blocks::kSecondUnitsList);
  RepaintSecondUnitsPane();
  ShowSecondCursorPosition();
}

void ListAllSecondUnits() {
  model::Model().modifiedFlags |= kSelectionModified;
  blocks::ResetSecondListCursor(blocks::kSecondUnitsList);
  ReapplySecondUnitSelection();
}

UnitListSide SecondListSide() {
  return {SecondUnitsWindow().window,
          SecondUnitsView().pane,
          SecondView(),
          model::SecondUnitSelectionList(),
          PutSecondCursorOnRow,
          MoveSecondListCursor,
          ScrollSecondToColumn,
          ListAllSecondUnits,
          SecondState(),
          StoreCursorInSecondHistory,
          AddSecondUnitCriterion,
          [] {
            ReapplySecondUnitSelection();
            blocks::PushSecondSelectionHistory();
          },
          [] { blocks::RemoveSecondListCursorRow(blocks::kSecondUnitsList); }};
}

namespace {

void OnKeySecondPane(const Message& m) {
  if (!SecondListHasCursor()) return;
  const ui::ListViewState& v = SecondView();
  switch (m.key) {
    case platform::key::kPageUp: ScrollSecondToRow(v.firstRow - v.visibleRows); return;
    case platform::key::kPageDown: ScrollSecondToRow(v.firstRow + v.visibleRows); return;
    case platform::key::kHome: MoveSecondListCursor(v.cursorColumn, 0); return;
    case platform::key::kEnd:
      MoveSecondListCursor(v.cursorColumn, std::min(v.firstRow + v.visibleRows, SecondCount()) - v.firstRow - 1);
      return;
    case platform::key::kLeft:
      if (v.cursorColumn > 0) {
        MoveSecondListCursor(v.cursorColumn - 1, v.cursorRow);
      } else {
        ScrollSecondToColumn(v.firstColumn - 1);
      }
      return;
    case platform::key::kRight:
      if (v.cursorColumn + 1 < v.visibleColumns) {
        MoveSecondListCursor(v.cursorColumn + 1, v.cursorRow);
      } else {
        ScrollSecondToColumn(v.firstColumn + 1);
      }
      return;
    case platform::key::kUp:
      if (v.cursorRow > 0) {
        MoveSecondListCursor(v.cursorColumn, v.cursorRow - 1);
      } else {
        ScrollSecondToRow(v.firstRow - 1);
      }
      return;
    case platform::key::kDown:
      if (v.cursorRow + 1 >= v.visibleRows) {
        ScrollSecondToRow(v.firstRow + 1);
      } else if (v.firstRow + v.cursorRow + 1 < SecondCount()) {
        MoveSecondListCursor(v.cursorColumn, v.cursorRow + 1);
      }
      return;
    case platform::key::kInsert:
      ui::HideHoverTip();
      ShowCellTip(SecondListSide(), v.cursorColumn, v.cursorRow);
      return;
    default: return;
  }
}

// A typed character on an element or placement cell jumps within the
// second list.
void OnCharSecondPane(const Message& m) {
  if (!SecondListHasCursor() || m.character < ' ') return;
  ui::ListViewState& v = SecondView();
  int value = 0;
  const int kind = model::GetUnitListItem(SecondCursorUnit(), v.firstColumn + v.cursorColumn, nullptr, &value);
  if (kind < model::kItemSubject || kind > model::kItemHeader) return;
  const ui::ListCellPosition found = FindTypedCell(m.character, kind, (m.modifiers & platform::mod::kShift) != 0,
                                                   model::SecondUnitSelectionList(), v);
  if (found.row >= 0) PutCursorOnCell(SecondListSide(), found.row, found.column);
}

void OnLeftButtonSecondPane(const Message& m) {
  platform::GiveFocus(SecondUnitsView().pane);
  ui::HideHoverTip();
  int column = 0;
  int row = 0;
  if (!SecondCellAtPoint(m.point, column, row)) return;
  MoveSecondListCursor(column, row);
  if ((m.modifiers & platform::mod::kControl) != 0) {
    platform::SendMsg(SecondUnitsWindow().window, platform::CommandMessage(kCmdSecondCursorElement));
  }
}

// The tip of the cell under the pointer, unless a tip is shown.
void OnRightButtonSecondPane(const Message& m) {
  if (!ui::HoverTipShown().empty()) return;
  int column = 0;
  int row = 0;
  if (SecondCellAtPoint(m.point, column, row)) ShowCellTip(SecondListSide(), column, row);
}

// With the mouse-shape preference the pointer is a hand over an item.
void OnMouseMoveSecondPane(const Message& m) {
  if (services::pref::Byte(pref::kMouseShape) == 0) return;
  int column = 0;
  int row = 0;
  int value = 0;
  int kind = model::kItemPastEnd;
  if (SecondCellAtPoint(m.point, column, row)) {
    kind = model::GetUnitListItem(model::SecondListItemAt(SecondView().firstRow + row), SecondView().firstColumn + column,
                                  nullptr, &value);
  }
  platform::SetCursorShape(IsPointableItem(kind, value) ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

void OnScrollSecondPane(const Message& m, bool vertical) {
  const ui::ListViewState& v = SecondView();
  if (vertical && v.verticalExtent > 0) {
    ScrollSecondToRow(ui::ScrolledListPosition(v.firstRow, v.visibleRows, v.verticalExtent, m.scrollCode, m.scrollPosition));
  } else if (!vertical && v.horizontalExtent > 0) {
    ScrollSecondToColumn(
        ui::ScrolledListPosition(v.firstColumn, v.visibleColumns, v.horizontalExtent, m.scrollCode, m.scrollPosition));
  }
}

void OnPaintSecondPane(const Message& m) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    const ui::ListViewState& v = SecondView();
    const UnitRowPane pane = SecondPane();
    for (int row = 0; row < v.visibleRows && v.firstRow + row < SecondCount(); ++row) {
      if (row != v.cursorRow) PaintUnitRow(canvas, pane, model::SecondListItemAt(v.firstRow + row), row, false);
    }
    if (SecondListHasCursor()) PaintUnitRow(canvas, pane, SecondCursorUnit(), v.cursorRow, true);
  }
  platform::EndPaint(m.window, info);
  ShowSecondCursorPosition();
}

// The cell sizes follow the units list's.
void OnSizeSecondPane() {
  const ui::ListViewState& units = UnitsWindow().view;
  ui::ListViewState& v = SecondView();
  v.rowHeight = units.rowHeight;
  v.columnWidth = units.columnWidth;
  v.leftMargin = units.leftMargin;
  v.charWidth = units.charWidth;
  blocks::SetSecondListScrollRanges(blocks::kSecondUnitsList);
  RepaintSecondUnitsPane();
}

}  // namespace

bool SecondListHasCursor() {
  const ui::ListViewState& v = SecondView();
  return v.cursorRow >= 0 && ui::AbsoluteCursorRow(v) < SecondCount();
}

int SecondCursorUnit() { return SecondListHasCursor() ? model::SecondListItemAt(ui::AbsoluteCursorRow(SecondView())) : 0; }

void MoveSecondListCursor(int column, int row) {
  ui::ListViewState& v = SecondView();
  if (SecondCount() == 0) return;
  v.cursorRow = std::clamp(row, 0, std::min(v.visibleRows, SecondCount() - v.firstRow) - 1);
  v.cursorColumn = std::clamp(column, 0, std::max(v.visibleColumns - 1, 0));
  model::SetListCursorOf(model::kCountUnits, SecondCursorUnit() - 1);
  RepaintSecondUnitsPane();
  ShowSecondCursorPosition();
}

void ShowSecondCursorPosition() {
  UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  const ui::ListViewState& v = SecondView();
  const bool cursor = SecondListHasCursor();
  if (!cursor) model::SetListCursorOf(model::kCountUnits, -1);
  DrawStatusField(w, 14, cursor ? std::to_string(ui::AbsoluteCursorRow(v) + 1) : "0");
  DrawStatusField(w, 15, std::to_string(SecondCursorUnit()));
  UpdateSecondUnitsMenu();
}

void RepaintSecondUnitsPane() {
  const platform::WindowHandle pane = SecondUnitsView().pane;
  if (pane != platform::kNoWindow) platform::InvalidateWindow(pane, true);
}

std::intptr_t ProgHorUniLis2WndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: OnSizeSecondPane(); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
      services::ShellState().helpContextId = kSecondPaneHelpContext;
      return 0;
    case Msg::Paint: OnPaintSecondPane(m); return 0;
    case Msg::HScroll: OnScrollSecondPane(m, false); return 0;
    case Msg::VScroll: OnScrollSecondPane(m, true); return 0;
    case Msg::KeyDown: OnKeySecondPane(m); return 0;
    case Msg::Char: OnCharSecondPane(m); return 0;
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: OnLeftButtonSecondPane(m); return 0;
    case Msg::RightButtonDown: OnRightButtonSecondPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveSecondPane(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
