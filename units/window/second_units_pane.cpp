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
#include "ui/list_pane.h"
#include "units/second_list_state.h"
#include "units/window/second_units_window.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Message;
using platform::Msg;

// Turns the pane's messages into moves of a cursor that is counted from the first shown row and
// column, so a list position is the first shown row plus the cursor row. Keys, clicks, scroll bars
// and typed characters reach the move and scroll routines through a ListPane built for the message
// at hand. Those routines clamp the view, then mark the pane for painting. Painting the cursor row
// makes its unit the current unit of the model, and the position fields are written after the
// rows.
constexpr int kSecondPaneHelpContext = 1109;

ui::ListViewState& SecondView() { return SecondUnitsView().view; }
int SecondCount() { return model::SecondUnitSelectionList().count; }

UnitRowPane SecondPane() {
  // The closing true marks the second list for the row painter, which then leaves out the
  // highlight of elements shared with the cursor's unit and the M mark.
  return {SecondView(), SecondUnitsView().pane, model::SecondUnitSelectionList(), SecondUnitsWindow(),
          model::SecondSelectionState().data(), true};
}

bool SecondCellAtPoint(platform::Point point, int& column, int& row) {
  return ui::ListCellAtPoint(SecondView(), SecondCount(), point, column, row);
}

}  // namespace

void ScrollSecondToRow(int row) {
  ui::ListViewState& v = SecondView();
  if (!ui::ScrollListViewToRow(SecondUnitsView(), row)) return;
  // After a scroll near the end fewer rows may be left than the pane can show: with 50 units, 20
  // visible rows and first row 45, a cursor on row 12 drops to row 4. The outer max keeps the
  // upper bound at 0 or more, as std::clamp needs bounds in order.
  v.cursorRow = std::clamp(v.cursorRow, 0, std::max(std::min(v.visibleRows, SecondCount() - v.firstRow) - 1, 0));
  SetSecondListScrollRanges(kSecondUnitsList);
  RepaintSecondUnitsPane();
}

void ScrollSecondToColumn(int column) {
  if (!ui::ScrollListViewToColumn(SecondUnitsView(), column)) return;
  SetSecondListScrollRanges(kSecondUnitsList);
  RepaintSecondUnitsPane();
}

void PutSecondCursorOnRow(int row) {
  ui::PlaceListCursorOnRow(SecondView(), row, SecondCount());
  SetSecondListScrollRanges(kSecondUnitsList);
  RepaintSecondUnitsPane();
  ShowSecondCursorPosition();
}

void ListAllSecondUnits() {
  // The selection is flagged as modified and the cursor reset before the list is reapplied,
  // because reapplying rebuilds and repaints from the state it finds.
  model::Model().modifiedFlags |= kSelectionModified;
  ResetSecondListCursor(kSecondUnitsList);
  ReapplySecondUnitSelection();
}

UnitListSide SecondListSide() {
  // The fields are filled by position. Several callbacks share one signature, such as the row and
  // the column routine, so a swapped pair would still compile. View and list go in as references,
  // so a caller sees at once what a callback moved.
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
            PushSecondSelectionHistory();
          },
          [] { RemoveSecondListCursorRow(kSecondUnitsList); }};
}

namespace {

// A typed character on an element or placement cell jumps within the
// second list.
void JumpByTypingSecondList(int character, bool backwards) {
  const ui::ListViewState& v = SecondView();
  int value = 0;
  const int kind = model::GetUnitListItem(SecondCursorUnit(), v.firstColumn + v.cursorColumn, nullptr, &value);
  // Typing searches subject to header kinds only; on other cells the character is dropped without
  // a notice.
  if (kind < model::kItemSubject || kind > model::kItemHeader) return;
  const ui::ListCellPosition found = FindTypedCell(character, kind, backwards, model::SecondUnitSelectionList(), v);
  // The position found is absolute, as PutCursorOnCell expects. A miss needs no message here,
  // since FindTypedCell has already shown one.
  if (found.row >= 0) PutCursorOnCell(SecondListSide(), found.row, found.column);
}

ui::ListPane SecondUnitsPane() {
  // Built anew for a message, so the count is that of the list at that moment.
  return {SecondUnitsView(), SecondCount(), MoveSecondListCursor, ScrollSecondToRow, ScrollSecondToColumn,
          [](int column, int row) { ShowCellTip(SecondListSide(), column, row); }, JumpByTypingSecondList};
}

void OnLeftButtonSecondPane(const Message& m) {
  // Focus comes first, so that the second list is marked as the active one before the click is
  // worked out.
  platform::GiveFocus(SecondUnitsView().pane);
  int column = 0;
  int row = 0;
  if (!ui::ClickListCell(SecondUnitsPane(), m, column, row)) return;
  // Ctrl sends the cursor element command to the frame, not to the pane, and only when the click
  // fell on a cell.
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
  ui::ShowListPointer(SecondUnitsPane(), m.point, [](int column, int row) {
    int value = 0;
    // The callback gets a cell counted from the first shown one; both numbers are made absolute
    // before the item is read.
    const int kind = model::GetUnitListItem(model::SecondListItemAt(SecondView().firstRow + row),
                                            SecondView().firstColumn + column, nullptr, &value);
    return IsPointableItem(kind, value);
  });
}

void OnPaintSecondPane(const Message& m) {
  const UnitRowPane pane = SecondPane();
  // The position is the index in the list, the row is counted from the first shown one;
  // PaintUnitRow needs the unit from the former and the height from the latter.
  ui::PaintListPane(m.window, SecondView(), SecondCount(), true,
                    [&pane](platform::Canvas& canvas, int position, int row, bool cursor) {
                      PaintUnitRow(canvas, pane, model::SecondListItemAt(position), row, cursor);
                    });
  ShowSecondCursorPosition();
}

// The cell sizes follow the units list's.
void OnSizeSecondPane() {
  const ui::ListViewState& units = UnitsWindow().view;
  ui::ListViewState& v = SecondView();
  // Copied before the scroll ranges are set, so that these are worked out with the new measures.
  v.rowHeight = units.rowHeight;
  v.columnWidth = units.columnWidth;
  v.leftMargin = units.leftMargin;
  v.charWidth = units.charWidth;
  SetSecondListScrollRanges(kSecondUnitsList);
  RepaintSecondUnitsPane();
}

}  // namespace

bool SecondListHasCursor() { return ui::ListHasCursor(SecondView(), SecondCount()); }

// Units count from 1, so 0 can stand for no cursor.
int SecondCursorUnit() { return SecondListHasCursor() ? model::SecondListItemAt(ui::AbsoluteCursorRow(SecondView())) : 0; }

void MoveSecondListCursor(int column, int row) {
  ui::ListViewState& v = SecondView();
  if (SecondCount() == 0) return;
  // Unlike the scroll routine this has no lower limit on the bound: it relies on the early return
  // for an empty list, on a first shown row inside the list and on at least one visible row.
  v.cursorRow = std::clamp(row, 0, std::min(v.visibleRows, SecondCount() - v.firstRow) - 1);
  // The column is held to the shown columns, not to the length of the unit, so the cursor may
  // stand past the end of a short row.
  v.cursorColumn = std::clamp(column, 0, std::max(v.visibleColumns - 1, 0));
  // The list cursor counts from 0: unit 37 is stored as 36.
  model::SetListCursorOf(model::kCountUnits, SecondCursorUnit() - 1);
  RepaintSecondUnitsPane();
  ShowSecondCursorPosition();
}

void ShowSecondCursorPosition() {
  UnitsWindowState& w = SecondUnitsWindow();
  if (w.window == platform::kNoWindow) return;
  const ui::ListViewState& v = SecondView();
  const bool cursor = SecondListHasCursor();
  if (!cursor) model::SetListCursorOf(model::kCountUnits, 0);
  // The row is shown counted from 1: first row 20 and cursor row 3 read 24.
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
    case Msg::SetFocus: {
      // The second list is the active list while its pane has the keyboard.
      std::uint8_t& flags = services::ShellState().viewFlags;
      // Sets bit 1 and clears bit 0, leaving the others: 0x05 becomes 0x06. Losing the focus
      // clears bit 1 but does not put bit 0 back.
      flags = static_cast<std::uint8_t>((flags & ~1u) | 2u);
      services::ShellState().helpContextId = kSecondPaneHelpContext;
      return 0;
    }
    case Msg::KillFocus: services::ShellState().viewFlags &= static_cast<std::uint8_t>(~2u); return 0;
    case Msg::Paint: OnPaintSecondPane(m); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(SecondUnitsPane(), m, false); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(SecondUnitsPane(), m, true); return 0;
    case Msg::KeyDown: ui::OnListPaneKey(SecondUnitsPane(), m); return 0;
    case Msg::Char: ui::OnListPaneChar(SecondUnitsPane(), m); return 0;
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: OnLeftButtonSecondPane(m); return 0;
    case Msg::RightButtonDown: OnRightButtonSecondPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveSecondPane(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
