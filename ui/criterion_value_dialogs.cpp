/*
 * Runs two modal dialogs that each return their answer as one integer, the value handed to
 * EndDialog. One gives the index of the pressed button; the other packs three small numbers and
 * two check boxes into separate bit fields. Cancelling ends either with -1, and DialogResult gives
 * the same -1 when a dialog could not be run, so callers have a single value to test.
 */
#include "ui/criterion_value_dialogs.h"

#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kFirstMarkButton = 100;
constexpr int kMarkButtons = 4;
constexpr int kFirstCountEdit = 100;
constexpr int kCountEdits = 3;  // teachers, rooms, groups
constexpr int kFirstCountUpDown = 200;
constexpr int kAtLeastBox = 103;
constexpr int kMultipleGroupsBox = 104;
constexpr int kCountAny = 99;
constexpr int kCountDigits = 2;

// ---- PideNumeroMarcar.

std::intptr_t OnCreateMarkNumber(WindowHandle dialog, bool forBlocks) {
  services::CentreDialog(dialog);
  if (!forBlocks) return 1;
  const std::string text = platform::ItemText(dialog, kFirstMarkButton);
  // The label is cut at the first " (", so "&0 (note)" becomes "&0"; a label without one stays as
  // it is.
  const std::size_t note = text.find(" (");
  if (note != std::string::npos) platform::SetItemText(dialog, kFirstMarkButton, text.substr(0, note));
  return 1;
}

std::intptr_t PideNumeroMarcarDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMarkNumber(m.window, m.createParam != 0);
    case platform::Msg::Command:
      if (m.commandId >= kFirstMarkButton && m.commandId < kFirstMarkButton + kMarkButtons) {
        // Buttons 100 to 103 give the marks 0 to 3, so their ids must stay consecutive.
        platform::EndDialog(m.window, m.commandId - kFirstMarkButton);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- PideNumPrAuGr.

std::intptr_t OnCreateCounts(WindowHandle dialog) {
  services::CentreDialog(dialog);
  for (int i = 0; i < kCountEdits; ++i) {
    // Teachers and rooms start at 99, any number, and groups at 0.
    const int initial = i < 2 ? kCountAny : 0;
    const WindowHandle edit = platform::DialogItem(dialog, kFirstCountEdit + i);
    const WindowHandle upDown = platform::DialogItem(dialog, kFirstCountUpDown + i);
    platform::SetEditLimit(edit, kCountDigits);
    platform::SetUpDownBuddy(upDown, edit);
    platform::SetUpDownRange(upDown, 0, kCountAny);
    platform::SetUpDownPosition(upDown, initial);
    platform::SetItemInt(dialog, kFirstCountEdit + i, initial);
  }
  services::SetItemChecked(dialog, kMultipleGroupsBox, true);
  return 1;
}

void AcceptCounts(WindowHandle dialog) {
  int value = 0;
  for (int i = 0; i < kCountEdits; ++i) {
    // Each number gets its own byte, and the clamp to 0..99 keeps it from spilling into the next:
    // 2 teachers, 1 room and 99 groups give 2 + 256 + 6488064 = 6488322. The flags lie above, in
    // bits 24 and 25, so an accepted value is not negative and cannot be mistaken for -1.
    value |= services::ClampedNumberField(dialog, kFirstCountEdit + i, 0, kCountAny, false) << (8 * i);
  }
  if (services::IsItemChecked(dialog, kAtLeastBox)) value |= kAtLeastCountsBit;
  if (services::IsItemChecked(dialog, kMultipleGroupsBox)) value |= kCountMultipleGroupsBit;
  platform::EndDialog(dialog, value);
}

std::intptr_t PideNumPrAuGrDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateCounts(m.window);
    case platform::Msg::Command: {
      const int id = m.commandId;
      if (id >= kFirstCountEdit && id < kFirstCountEdit + kCountEdits) {
        // Corrects the number when the user leaves the field. AcceptCounts clamps once more,
        // because Enter can accept the dialog while the edit still has the focus.
        if (m.notifyCode == platform::notify::kEditKillFocus) services::ClampNumberField(m.window, id, 0, kCountAny, false);
        // Selects the whole number, so that typing replaces it.
        if (m.notifyCode == platform::notify::kEditSetFocus) platform::SetEditSelection(platform::DialogItem(m.window, id), 0, -1);
      } else if (id == 1) {
        AcceptCounts(m.window);
      } else if (id == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    }
    default: return 0;
  }
}

int DialogResult(int result) { return result == platform::kDialogFailed ? -1 : result; }

}  // namespace

int AskMarkNumber(WindowHandle owner, bool forBlocks) {
  return DialogResult(services::RunDialogInModalLevel("PideNumeroMarcar", owner, PideNumeroMarcarDlgProc, forBlocks ? 1 : 0));
}

int AskTeacherRoomGroupCounts(WindowHandle owner) {
  return DialogResult(services::RunDialogInModalLevel("PideNumPrAuGr", owner, PideNumPrAuGrDlgProc));
}

}  // namespace ui
