// "Parece imposible ": whether the trial keeps the timetable it reached.
#include <string>

#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/trial_dialogs.h"

namespace setup {
namespace {

constexpr int kSelectAlone = 106;

struct Question {
  std::string what;
};
Question& Asked() {
  static Question q;
  return q;
}

std::intptr_t OnCreate(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  // Narrowing the selection to place to the element in hand waits for the
  // placing selection's own commands; until then the box stays hidden.
  platform::ShowItem(dialog, kSelectAlone, false);
  if (!Asked().what.empty()) platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + Asked().what);
  return 1;
}

std::intptr_t PidePareceHorProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, m.commandId == 1 ? 1 : 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

bool AskKeepTrialTimetable(const std::string& what) {
  Asked().what = what;
  return services::RunDialogInModalLevel("PidePareceHor", services::ShellState().mainWindow,
                                         PidePareceHorProcedure) == 1;
}

}  // namespace setup
