/*
 * Asks two things in one modal dialog and returns them packed in one number: the position of the
 * checked radio button, 0 to 4, with a separate bit added for the check box.
 */
#include "units/dialogs/entry_order_dialog.h"

#include "platform/dialog.h"
#include "platform/message.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstKindButton = 1000;
constexpr int kLastKindButton = 1004;
constexpr int kSortGroupsBox = 100;
constexpr int kHelpTopicEntryOrder = 31121;

int FirstCheckedKind(WindowHandle dialog) {
  for (int id = kFirstKindButton; id <= kLastKindButton; ++id) {
    if (services::IsItemChecked(dialog, id)) return id - kFirstKindButton;
  }
  return 0;
}

std::intptr_t PideOrdenEleUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::CheckRadioItem(m.window, kFirstKindButton, kLastKindButton, kFirstKindButton + kEntryOrderNone);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == 1) {
        // The third button (1002) with the box checked gives 2 + 8 = 10. The kinds stay below 8,
        // so the caller can split the two answers again, and no accepted answer collides with the
        // -1 of cancelling.
        platform::EndDialog(m.window, FirstCheckedKind(m.window) + (services::IsItemChecked(m.window, kSortGroupsBox) ? kEntryOrderGroupsBit : 0));
      }
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      if (m.commandId == services::kHelpCommand) services::OpenHelpTopic(kHelpTopicEntryOrder);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskEntryOrder(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PideOrdenEleUni", owner, PideOrdenEleUniDlgProc);
  // A dialog that couldn't be opened counts as cancelled.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace units
