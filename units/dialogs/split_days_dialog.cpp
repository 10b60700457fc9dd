/*
 * Shows up to six radio options and returns the number of the checked one; the caller's parameter
 * sets the initial option and whether the first and last are offered. The parameter travels in a
 * function static, written before the dialog runs and read while it is created. Accepting first
 * looks at the keyboard focus, and only then does the checked option become the dialog's result.
 */
#include "units/dialogs/split_days_dialog.h"

#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstOption = 1000;
constexpr int kLastOption = 1005;
constexpr int kDoubleSplitOption = 1005;
constexpr int kHelpTopicSplitDays = 31058;
constexpr int kStrEnterSplitDays = 14939;  // "Introduzca días del desdoble"
constexpr int kStrSplitDaysCaption = 14940;  // "Días a impartir el desdoble"

int& SplitDaysParameter() {
  static int parameter = 0;
  return parameter;
}

std::intptr_t OnCreateSplitDays(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const int parameter = SplitDaysParameter();
  // The caption follows the options shown: 0x81 hides both end options, takes the
  // kStrEnterSplitDays caption and checks option 1, while 0x103 shows all six, leaves the caption
  // alone and checks option 3.
  if ((parameter & kSplitDaysHideNone) != 0) {
    platform::ShowItem(dialog, kFirstOption, false);
    platform::SetDialogCaption(dialog, services::LoadResString(kStrEnterSplitDays));
  }
  if ((parameter & kSplitDaysShowDouble) == 0) {
    platform::ShowItem(dialog, kDoubleSplitOption, false);
    if ((parameter & kSplitDaysHideNone) == 0) platform::SetDialogCaption(dialog, services::LoadResString(kStrSplitDaysCaption));
  }
  platform::CheckRadioItem(dialog, kFirstOption, kLastOption, kFirstOption + (parameter & kSplitDaysOptionBits));
  return 1;
}

int CheckedOption(WindowHandle dialog) {
  for (int id = kFirstOption; id <= kLastOption; ++id) {
    if (platform::ItemCheck(dialog, id) == platform::CheckState::Checked) return id - kFirstOption;
  }
  // No checked option gives the same -1 as a cancel.
  return -1;
}

// "Aceptar" closes only from its own button: Enter on another control
// moves the focus on.
void AcceptSplitDays(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  const WindowHandle accept = platform::DialogItem(dialog, 1);
  // Enter can arrive as command 1 while another control has the focus, so the held key and the
  // focus tell it from a press of the button. The parent test limits this to direct children of
  // the dialog.
  if (platform::IsKeyHeld(platform::key::kEnter) && focus != accept && platform::ParentOf(focus) == dialog) {
    platform::GiveFocus(platform::NextTabItem(dialog, focus));
    return;
  }
  platform::EndDialog(dialog, CheckedOption(dialog));
}

std::intptr_t PideDiasDesdobleDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSplitDays(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1) AcceptSplitDays(m.window);
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      if (m.commandId == services::kHelpCommand) services::OpenHelpTopic(kHelpTopicSplitDays);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskSplitDaysOption(WindowHandle owner, int parameter) {
  SplitDaysParameter() = parameter;
  return services::RunDialogInModalLevel("PideDiasDesdoble", owner, PideDiasDesdobleDlgProc);
}

}  // namespace units
