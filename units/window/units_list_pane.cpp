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
#include "ui/list_pane.h"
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

// Runs the pane that shows the selected units as rows of cells. The window procedure hands keys,
// clicks and scrolling to the shared list code, which works through the callbacks bundled by
// UnitsPane and comes back to the cursor and scroll functions here. All of them share the view
// state in UnitsWindow, whose rows count from the first visible one, while the selection list is
// indexed by absolute position. Changes mostly invalidate the pane, and the paint handler then
// draws the rows and refreshes the status fields.
constexpr int kCmdEditCursorItem = 1458;
constexpr int kCmdEditorLastUnit = 1441;
constexpr int kCmdCursorElement = 1380;
constexpr int kCmdUnplaceWithIncompatibles = 2586;
constexpr int kCmdGoToData = 1796;

ui::ListViewState& View() { return UnitsWindow().view; }
int ListCount() { return model::UnitSelectionList().count; }
int ListWidth() { return model::UnitSelectionTotals().listWidth; }

// The strip where the relation letters of every shown row are drawn.
Rect RelationStrip() {
  const ui::ListViewState& v = View();
  const int right = v.leftMargin + v.columnWidth - v.charWidth / 2;
  // Two and a half characters wide, ending half a character before the first column's edge. With
  // margin 8, column width 40 and character width 8 it runs from 24 to 44.
  return {right - 2 * v.charWidth - v.charWidth / 2, 0, right, v.visibleRows * v.rowHeight};
}

void ShowItemTip(int column, int row) { ShowCellTip(UnitsListSide(), column, row); }

// A typed character jumps to the next cell of the cursor's kind whose
// element (or day digit) begins with it.
void JumpFromCursorItem(int character, bool backwards) {
  const CursorItem item = ItemAtCursor();
  // The range test relies on the item kinds from subject to header having consecutive values; on
  // other items typing does nothing.
  if (item.kind >= model::kItemSubject && item.kind <= model::kItemHeader) JumpByTyping(character, item.kind, backwards);
}

// The count is taken at the moment of the call, so build this anew for each use instead of keeping
// it across a change of the list.
ui::ListPane UnitsPane() {
  return {UnitsWindow(), ListCount(), MoveListCursor, ScrollToRow, ScrollToColumn, ShowItemTip, JumpFromCursorItem};
}

// ---- Mouse.

int GestureCommand(unsigned modifiers, int itemKind) {
  // Alt is tested first and Ctrl next, so Shift counts only when it is held without them. A result
  // of 0 means a plain click, which sends no command.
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
  int column = 0;
  int row = 0;
  if (!ui::ClickListCell(UnitsPane(), m, column, row)) return;
  // A double click edits the item whatever keys are held. The cursor item is read only after
  // ClickListCell has accepted the click.
  const int command = doubleClick ? kCmdEditCursorItem : GestureCommand(m.modifiers, ItemAtCursor().kind);
  if (command != 0) platform::SendMsg(UnitsWindow().window, platform::CommandMessage(command));
}

void OnRightButtonUnitsPane(const Message& m) {
  const bool contextMenus = (services::pref::Byte(pref::kContextMenus) & kContextMenusBit) != 0;
  ui::OnListPaneRightButton(UnitsPane(), m, contextMenus, UnitsWindow().suppressContextMenu);
}

void OnMouseMoveUnitsPane(const Message& m) {
  // While the left button is down the movement belongs to the drag, and the pointer shape is left
  // alone.
  if ((m.modifiers & platform::mod::kLeftButton) != 0) {
    DragElementTo(m.point);
    return;
  }
  if (services::pref::Byte(pref::kMouseShape) == 0 || UnitsWindow().drag.active) return;
  ui::ShowListPointer(UnitsPane(), m.point, [](int column, int row) {
    int value = 0;
    // The hovered cell is relative to the visible part, so the scroll offsets are added: first row
    // 20 and row 3 give list position 23.
    const int kind = model::GetUnitListItem(model::SelectedItemAt(View().firstRow + row), View().firstColumn + column,
                                            nullptr, &value);
    return IsPointableItem(kind, value);
  });
}

// ---- Scrolling and painting.

void OnPaintUnitsPane(const Message& m) {
  ui::PaintListPane(m.window, View(), ListCount(), true, [](platform::Canvas& canvas, int position, int row, bool cursor) {
    PaintUnitRow(canvas, model::SelectedItemAt(position), row, cursor);
  });
  // Done after every paint, so functions that only invalidate the pane, such as
  // PutCursorOnListRow, still get the status fields and menu brought up to date.
  ShowCursorPosition();
  AutoScrollDraggedList();
}

void OnSizeUnitsPane() {
  // Measured before the scroll bars are updated, because they are set from the view's new sizes.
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

bool PaneCellAtPoint(Point point, int& column, int& row) { return ui::ListCellAtPoint(View(), ListCount(), point, column, row); }

bool HasCursor() { return ui::ListHasCursor(View(), ListCount()); }

// Gives 0 when there is no cursor, for instance when the list is empty.
int CursorUnit() { return HasCursor() ? model::SelectedItemAt(ui::AbsoluteCursorRow(View())) : 0; }

// No cursor and an invalid unit both give 0, so callers have a single value to test.
int ValidCursorUnit() {
  const int unit = CursorUnit();
  return model::CheckUnitInvalid(unit) == 0 ? unit : 0;
}

// Sends the cursor's own cell through MoveListCursor, so the redraw follows the same path as a
// real move.
void RepaintCursorRow() { MoveListCursor(View().cursorColumn, View().cursorRow); }

CursorItem ItemAtCursor() { return SideCursorItem(UnitsListSide()); }

// The values are matched by position, so their order must follow the members of UnitListSide. The
// callbacks let code shared with other lists act on this one.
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
  // The totals are recounted before the scroll bars are set, because the list width passed to them
  // comes from these totals.
  model::RecountUnitSelectionTotals();
  ui::UpdateListScrollBars(UnitsWindow().pane, View(), list.count, model::UnitSelectionTotals().listWidth);
  PaintUnitsInfoArea();
  RepaintUnitsPane();
}

// With the common elements highlighted every row follows the cursor;
// otherwise its two rows and the relation letters do.
void MoveListCursor(int column, int row) {
  if (!ui::MoveListViewCursor(UnitsWindow(), ListCount(), column, row)) return;
  const platform::WindowHandle pane = UnitsWindow().pane;
  if ((services::pref::Byte(pref::kCommonElements) & 1) != 0) {
    platform::InvalidateWindow(pane, false);
  } else {
    // Only the letters' strip is invalidated here; the old and new cursor rows rest on
    // MoveListViewCursor above.
    platform::InvalidateArea(pane, RelationStrip(), false);
  }
  ShowCursorPosition();
}

void ShowCursorPosition() {
  UnitsWindowState& w = UnitsWindow();
  if (w.window == platform::kNoWindow) return;
  if (HasCursor()) {
    // Rows count from 0 inside and from 1 on the screen, so the first row shows as 1. The next
    // field shows the unit's own number, which can differ from its row.
    DrawStatusField(14, std::to_string(ui::AbsoluteCursorRow(w.view) + 1));
    DrawStatusField(15, std::to_string(CursorUnit()));
  } else {
    DrawStatusField(14, "");
    DrawStatusField(15, "");
    // Without a cursor the remembered unit is reset too, so it does not go on naming a unit no
    // longer pointed at.
    model::SetListCursorOf(model::kCountUnits, 0);
  }
  UpdateUnitsMenuState();
  ui::FollowCountInMainMenu(model::UnitCount(), w.rememberedUnitCount);
}

// The view is changed first and the scroll positions are then set from it. The whole pane is
// repainted, because placing the cursor may scroll the list.
void PutCursorOnListRow(int row) {
  ui::ListViewState& v = View();
  ui::PlaceListCursorOnRow(v, row, ListCount());
  ui::SetListScrollPositions(UnitsWindow());
  RepaintUnitsPane();
}

void ScrollToColumn(int column) {
  if (ui::ScrollListViewToColumn(UnitsWindow(), column)) RepaintUnitsPane();
}

void ScrollToRow(int row) {
  if (ui::ScrollListViewToRow(UnitsWindow(), row)) RepaintUnitsPane();
}

void MeasureUnitsList() {
  ui::ListViewState& v = View();
  v.charWidth = ListCharWidth();
  v.leftMargin = v.charWidth;
  v.topMargin = 0;
  // Column width and row height are kept at 1 or more: a stored 0 becomes 1, and 18 stays 18.
  v.columnWidth = std::max(StoredColumnWidth(), 1);
  v.rowHeight = std::max(StoredRowHeight(), 1);
  // The sizes above are set even while no pane exists; only this last step needs a window to
  // measure.
  if (UnitsWindow().pane != platform::kNoWindow) ui::MeasureListView(UnitsWindow().pane, v);
}

void RepaintUnitsPane() {
  if (UnitsWindow().pane != platform::kNoWindow) platform::InvalidateWindow(UnitsWindow().pane, true);
}

// Handles growth only: the scroll bars change when this unit widens the list, and a unit that
// became shorter leaves the width as it was.
void UpdateLongestUnitExtent(int unit) {
  if (model::WidenUnitListExtent(unit) && UnitsWindow().pane != platform::kNoWindow) {
    ui::UpdateListScrollBars(UnitsWindow().pane, View(), ListCount(), ListWidth());
  }
}

// Messages handled here return 0, and the rest go to the default procedure. The context menu is
// the exception: it is passed to the units window, whose result is returned. Releasing the left
// button calls DropDraggedElement even when no drag is under way.
std::intptr_t ProgHorUniLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintUnitsPane(m); return 0;
    case Msg::Size: OnSizeUnitsPane(); return 0;
    case Msg::KeyDown: ui::OnListPaneKey(UnitsPane(), m); return 0;
    case Msg::Char: ui::OnListPaneChar(UnitsPane(), m); return 0;
    case Msg::LeftButtonDown: OnLeftButtonUnitsPane(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonUnitsPane(m, true); return 0;
    case Msg::LeftButtonUp: DropDraggedElement(m.point); return 0;
    case Msg::RightButtonDown: OnRightButtonUnitsPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveUnitsPane(m); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(UnitsPane(), m, true); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(UnitsPane(), m, false); return 0;
    case Msg::SetFocus: OnFocusUnitsPane(); return 0;
    case Msg::ContextMenu:
      return UnitsWindow().window != platform::kNoWindow ? platform::SendMsg(UnitsWindow().window, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
