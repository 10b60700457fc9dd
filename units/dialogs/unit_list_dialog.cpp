/*
 * Shows a modal list of units described by a caller-filled UnitListDialog. The request is copied
 * into one static object, which the dialog procedure reads while the window is open and which is
 * emptied once it closes. Rows are owner-drawn: a row index is looked up in the unit vector and
 * the unit goes to DrawUnitListRow together with the unit at the caret. Accepting stores the check
 * box in its warning switch; cancelling leaves the switch alone.
 */
#include "units/dialogs/unit_list_dialog.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "units/dialogs/unit_list_rows.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kUnitListTemplate = "SELECCIONUNIDADES1";
constexpr int kUnitRows = 200;
constexpr int kUnitRowsCaret = 201;
constexpr int kUnitRowsStopBox = 700;
constexpr int kUnitRowsLayout = 158;
constexpr const char* kUnitRowsContinue = "Continuar";

// The dialog procedure receives only a message, so the request reaches it through this static.
UnitListDialog& ShownUnitList() {
  static UnitListDialog list;
  return list;
}

WindowHandle UnitRowsList(WindowHandle dialog) { return platform::DialogItem(dialog, kUnitRows); }

// Turns a row index into a unit number. With units {7, 12}, row 1 gives 12, while row 2 or a
// negative row gives 0, which the row drawing ignores and UnitRelationText answers with no letter.
int ListedUnitAt(int row) {
  const std::vector<int>& units = ShownUnitList().units;
  return row >= 0 && row < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(row)] : 0;
}

std::intptr_t OnCreateUnitList(WindowHandle dialog) {
  const UnitListDialog& s = ShownUnitList();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::SetDialogCaption(dialog, s.caption);
  const WindowHandle list = UnitRowsList(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(kUnitRowsLayout));
  // Rows must keep the order of the vector, because ListedUnitAt uses the row index as the vector
  // index.
  for (std::size_t row = 0; row < s.units.size(); ++row) {
    platform::ListAddItem(list, std::to_string(s.units[row]), s.units[row]);
    if (std::find(s.preselected.begin(), s.preselected.end(), s.units[row]) != s.preselected.end()) {
      platform::SetListSelected(list, static_cast<int>(row), true);
    }
  }
  platform::SetListCaret(list, 0);
  ui::DialogListOffset().maximum = WidestUnitRow(s.units);
  ui::ResetDialogScroll(dialog);
  platform::ShowItem(dialog, kUnitRowsStopBox, s.stopSwitch >= 0);
  platform::ShowItem(dialog, 2, s.cancelShown);
  if (s.continueLabel) platform::SetItemText(dialog, 1, kUnitRowsContinue);
  return 1;
}

void OnUnitListCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kUnitRows:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) {
        // Carets count from 0, the number shown from 1.
        platform::SetItemText(dialog, kUnitRowsCaret, std::to_string(platform::ListCaret(UnitRowsList(dialog)) + 1));
        // The relation letters of all rows refer to the caret's unit, so the whole list is
        // redrawn, not just the rows whose selection changed.
        if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(UnitRowsList(dialog));
      }
      return;
    case 1:
      // Read before EndDialog, while the check box still exists. An unticked box clears the
      // switch.
      if (ShownUnitList().stopSwitch >= 0) {
        ui::SetWarningSwitch(ShownUnitList().stopSwitch, platform::ItemCheck(dialog, kUnitRowsStopBox) == platform::CheckState::Checked);
      }
      platform::EndDialog(dialog, 1);
      return;
    case 2: platform::EndDialog(dialog, -1); return;
    case ui::kCmdTaller:
    case ui::kCmdLower: ui::HandleListLayoutCommandFor(dialog, m.commandId, kUnitRowsLayout, false, 0, kUnitRows, 0); return;
    default: return;
  }
}

std::intptr_t UnitListDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateUnitList(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ListRowHeight(kUnitRowsLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) {
        const int caret = ListedUnitAt(platform::ListCaret(UnitRowsList(m.window)));
        DrawUnitListRow(*m.drawItem, ListedUnitAt(m.drawItem->item), {caret, false, -1});
      }
      return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: OnUnitListCommand(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

// Anything but 1, including a dialog that failed to open, comes back as -1.
int RunUnitListDialog(WindowHandle owner, const UnitListDialog& list) {
  ShownUnitList() = list;
  ui::ElementLists().context = {kUnitRowsLayout, kUnitRows, 0};
  const int result = services::RunDialogInModalLevel(kUnitListTemplate, owner, UnitListDlgProc);
  ShownUnitList() = UnitListDialog{};
  return result == 1 ? 1 : -1;
}

}  // namespace units
