#include "units/fix_type_dialog.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"

namespace units {
namespace {

using platform::Msg;

constexpr int kButtonLowerF = 101;
constexpr int kButtonUpperF = 102;
constexpr int kButtonJ = 103;
constexpr int kNoFix = 104;
constexpr int kNotFixed = -1;

int CheckedCode(platform::WindowHandle dialog) {
  if (platform::ItemCheck(dialog, kButtonLowerF) == platform::CheckState::Checked) return kFixLowerF;
  if (platform::ItemCheck(dialog, kButtonUpperF) == platform::CheckState::Checked) return kFixUpperF;
  return kFixJ;
}

std::intptr_t PideTipoFijarDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(m.window);
      platform::CheckRadioItem(m.window, kButtonLowerF, kButtonJ, kButtonJ);
      return 1;
    case Msg::Command:
      if (m.commandId == 1) {
        platform::EndDialog(m.window, CheckedCode(m.window));
      } else if (m.commandId == kNoFix || m.commandId == 2) {
        platform::EndDialog(m.window, kNotFixed);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskFixType(platform::WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PideTipoFijar", owner, PideTipoFijarDlgProc);
  return result == kFixLowerF || result == kFixUpperF || result == kFixJ ? result : 0;
}

}  // namespace units
