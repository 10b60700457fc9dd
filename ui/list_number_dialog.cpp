/*
 * Runs a modal dialog that returns a number within the current bounds and keeps two options in a
 * preference byte. AskBlockOrUnitNumber chooses the byte, creation ticks the boxes from it, and
 * Accept writes them back and ends the dialog with the number as its result.
 */
#include "ui/list_number_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/work_window.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kByNumberBox = 106;
constexpr int kSelectAllBox = 107;
constexpr int kStrAskNumberOf = 4510;
// The kind is added to the base: kind 2 takes string 513.
constexpr int kStrKindNames = 511;  // + work-window kind
constexpr int kLastDataWindowKind = 4;

// The preference byte the open dialog reads and writes its options in.
int& GoToOptionsOffset() {
  static int offset = kGoToOptionsPreference;
  return offset;
}

bool SelectAllShown() { return services::WorkWindowKind() > kLastDataWindowKind; }

platform::CheckState CheckOf(bool on) { return on ? platform::CheckState::Checked : platform::CheckState::Unchecked; }

bool Checked(WindowHandle dialog, int id) { return platform::ItemCheck(dialog, id) == platform::CheckState::Checked; }

std::intptr_t OnCreateNumberDialog(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const auto& bounds = services::NumberDialogBounds();
  services::SetUpNumberField(dialog, services::kNumberEdit, bounds.low, bounds.high, 1);
  const int options = services::pref::Byte(GoToOptionsOffset());
  platform::CheckItem(dialog, kByNumberBox, CheckOf((options & kGoToByNumber) != 0));
  if (SelectAllShown()) {
    platform::CheckItem(dialog, kSelectAllBox, CheckOf((options & kGoToSelectAll) != 0));
  } else {
    platform::SetDialogCaption(dialog, services::LoadResString(kStrAskNumberOf) +
                                           services::LoadResString(kStrKindNames + services::WorkWindowKind()));
    platform::ShowItem(dialog, kSelectAllBox, false);
  }
  return 1;
}

void Accept(WindowHandle dialog) {
  // Both option bits are cleared first and the other six kept: 0xF1 with only select-all ticked
  // becomes 0xF2. A hidden select-all box is not consulted, so its bit ends cleared.
  int options = services::pref::Byte(GoToOptionsOffset()) & ~(kGoToByNumber | kGoToSelectAll);
  if (Checked(dialog, kByNumberBox)) options |= kGoToByNumber;
  if (SelectAllShown() && Checked(dialog, kSelectAllBox)) options |= kGoToSelectAll;
  services::pref::SetByte(GoToOptionsOffset(), static_cast<std::uint8_t>(options));
  const auto& bounds = services::NumberDialogBounds();
  // The number itself is the dialog's result, so the bounds must leave out -1, which stands for
  // cancelled.
  platform::EndDialog(dialog, services::ClampedNumberField(dialog, services::kNumberEdit, bounds.low, bounds.high, false));
}

}  // namespace

std::intptr_t PideNumBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateNumberDialog(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1) Accept(m.window);
      // Cancelling skips Accept, so the preference byte keeps its old options.
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      // Leaving the field brings the number within the bounds while the dialog is still open;
      // Accept clamps again for itself.
      if (m.commandId == services::kNumberEdit && m.notifyCode == platform::notify::kEditKillFocus) {
        const auto& bounds = services::NumberDialogBounds();
        services::ClampNumberField(m.window, services::kNumberEdit, bounds.low, bounds.high, false);
      }
      return 1;
    default: return 0;
  }
}

int AskBlockOrUnitNumber(WindowHandle owner, int optionsPreference) {
  // Must be set before the dialog runs, because its creation already reads the options from there.
  GoToOptionsOffset() = optionsPreference;
  const int result = services::RunDialogInModalLevel("PideNumBloUni", owner, PideNumBloUniDlgProc, 0);
  // A dialog that could not be opened looks to the caller like a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace ui
