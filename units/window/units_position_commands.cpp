// The position commands of the units window: going to a unit, to the start
// or end of the cursor unit, scrolling, the view and editor's last unit,
// the data window of the cursor element, and the cursor element's record.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/editor_requests.h"
#include "ui/list_number_dialog.h"
#include "ui/notifications.h"
#include "units/units.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Most commands come in two forms: the one taking a command id passes UnitsListSide() on to the
// one taking a UnitListSide, which works on whatever list that side describes. Going to a unit
// turns a number into a row and hands it to putCursorOnRow; unit numbers count from 1, rows from
// 0. Where a unit may be missing from the list, listAll() comes first and the row is looked up
// afterwards. The commands for other windows store what is needed in shared state, then send or
// post a command to the main window.
constexpr int kStrNoSuchUnit = 307;
constexpr int kStrNotListed = 308;
constexpr int kStrNotAnElement = 4996;
constexpr int kCmdEditor = 1143;
constexpr int kCmdHorizontalEditor = 1144;
constexpr int kFirstDataWindowCommand = 1101;
constexpr int kEditorKindSelector = 1;


// The list row of a go-to number, -1 when it is not listed.
int RowOfNumber(const UnitListSide& side, int number, int options) {
  const bool selectAll = (options & ui::kGoToSelectAll) != 0;
  // The number is the unit's own here. listAll() changes which row holds which unit, so the row
  // must be looked up again after it.
  if ((options & ui::kGoToByNumber) != 0) {
    int row = ListedRowOf(side, number);
    if (row < 0 && selectAll) {
      side.listAll();
      row = ListedRowOf(side, number);
    }
    return row;
  }
  // Without kGoToByNumber the number is a position in the list: with 30 rows, 30 gives row 29,
  // while 31 gives -1 unless listing all units adds enough rows.
  if (number - 1 >= side.list.count && selectAll) side.listAll();
  return number - 1 < side.list.count ? number - 1 : -1;
}

// Relies on the element kinds lying next to each other, from kItemSubject to kItemTeacher.
bool IsElementItem(int kind) { return kind >= model::kItemSubject && kind <= model::kItemTeacher; }

}  // namespace

void ListAllUnits() {
  model::Model().modifiedFlags |= kSelectionModified;
  model::ResetListCursor();
  ReapplyUnitSelection();
}

void GoToUnit(int) { GoToUnit(UnitsListSide()); }

void GoToUnit(const UnitListSide& side) {
  // The bounds are shared state and must be set before the question is asked.
  services::NumberDialogBounds() = {0, model::UnitCount()};
  const int number = ui::AskBlockOrUnitNumber(side.owner);
  if (number >= 0) GoToUnitNumber(side, number);
}

void GoToUnitNumber(int number) { GoToUnitNumber(UnitsListSide(), number); }

void GoToUnitNumber(const UnitListSide& side, int number) {
  // The limit is the count of all units, even when the number is then read as a list position; a
  // number within it but without a row gets the other message.
  if (number < 1 || number > model::UnitCount()) {
    services::ShowErrorByIdWithText(kStrNoSuchUnit, std::to_string(number), ' ');
    return;
  }
  const int row = RowOfNumber(side, number, services::pref::Byte(ui::kGoToOptionsPreference));
  if (row < 0) {
    services::ShowErrorByIdWithText(kStrNotListed, std::to_string(number), ' ');
    return;
  }
  side.putCursorOnRow(row);
}

void GoToUnitStart(int) { GoToUnitStart(UnitsListSide()); }

void GoToUnitStart(const UnitListSide& side) {
  ui::ListViewState& v = side.view;
  // In a list scrolled sideways the cursor column is set before the scroll; otherwise moving the
  // cursor is enough.
  if (v.firstColumn != 0) {
    v.cursorColumn = 0;
    side.scrollToColumn(0);
  } else {
    side.moveCursor(0, v.cursorRow);
  }
}

void GoToUnitEnd(int) { GoToUnitEnd(UnitsListSide()); }

void GoToUnitEnd(const UnitListSide& side) {
  const ui::ListViewState& v = side.view;
  const int last = std::max(model::ComputeUnitListLength(SideCursorItem(side).unit), 0);
  // Scrolls just far enough to make the last cell the rightmost one: with 10 visible columns from
  // 0 and last 14, column 5 comes first and the cursor goes to 14 - 5 = 9.
  if (last >= v.firstColumn + v.visibleColumns) {
    side.scrollToColumn(last - v.visibleColumns + 1);
  } else if (last < v.firstColumn) {
    side.scrollToColumn(last);
  }
  // The cursor column is relative to the first visible one, so this must follow the scroll; v is a
  // reference and gives the view as it is now.
  side.moveCursor(last - v.firstColumn, v.cursorRow);
}

void ScrollCommand(int id) { services::DoScrollCommand(id, UnitsWindow().pane); }

void ShowLastUnitInEditor(int id) {
  // The command carries no unit, so the unit has to be stored before the command is sent.
  ui::SetEditorUnitToShow(-UnitsWindow().lastPointedUnit, kEditorKindSelector);
  platform::SendMsg(services::ShellState().mainWindow,
                    platform::CommandMessage(id == kCmdHorizontalLastUnit ? kCmdHorizontalEditor : kCmdEditor));
}

void ShowEditorLastUnit(int) { ShowEditorLastUnit(UnitsListSide()); }

void ShowEditorLastUnit(const UnitListSide& side) {
  const int unit = std::abs(ui::EditorLastUnit());
  if (model::IsValidUnit(unit) == 0) return;
  // Lists all units without looking first whether the unit is already listed, unlike the go-to
  // commands.
  side.listAll();
  const int row = ListedRowOf(side, unit);
  if (row >= 0) side.putCursorOnRow(row);
}

void GoToData(int) {
  const CursorItem item = ItemAtCursor();
  if (!IsElementItem(item.kind)) return;
  services::ShellState().dataWindowReturnCommand = kOpenUnitsCommand;  // "Volver" brings the units back
  // The command is 1101 plus the kind, so the data window commands must keep the order of the item
  // kinds.
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kFirstDataWindowCommand + item.kind));
}

// Not while an element is being dragged: its release ends it.
void CancelPendingCommand(int) {
  if (UnitsWindow().drag.active) return;
  EndDragMode();
  RepaintCursorRow();
}

void EditCursorElementRecord(int id) {
  const CursorItem item = ItemAtCursor();
  if (!IsElementItem(item.kind)) {
    services::ShowNoticeById(kStrNotAnElement);
    return;
  }
  // The dialog is a callback that may be unset; the command then does nothing.
  if (!ui::Notifications().openElementDialog) return;
  ui::Notifications().openElementDialog(UnitsWindow().window, item.kind, item.value, id == 2575);
  platform::InvalidateWindow(UnitsWindow().window);
  RepaintUnitsPane();
}

}  // namespace units
