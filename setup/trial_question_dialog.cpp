// "Parece imposible ": whether the trial or the format test keeps the
// timetable it reached. The format test names the element where it stopped
// and offers to make it the only element to place.
#include <string>

#include "model/model.h"
#include "model/lists/placing_selection.h"
#include "model/records/format_test_settings.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/format_test_dialogs.h"
#include "setup/placing_history.h"
#include "setup/trial_dialogs.h"

namespace setup {
namespace {

constexpr int kSelectAlone = 106;
constexpr int kSelectionModified = 6;

struct Question {
  std::string what;
  // The element offered as the only one to place; kind 0 for none.
  int kind = 0;
  int element = 0;
};
Question& Asked() {
  static Question q;
  return q;
}

std::intptr_t OnCreateQuestion(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  const bool named = Asked().kind != 0;
  platform::ShowItem(dialog, kSelectAlone, named);
  platform::CheckItem(dialog, kSelectAlone, named ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  if (!Asked().what.empty()) platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + Asked().what);
  return 1;
}

void SelectElementAlone(platform::WindowHandle dialog) {
  if (Asked().kind == 0 || platform::ItemCheck(dialog, kSelectAlone) != platform::CheckState::Checked) return;
  model::Model().modifiedFlags |= kSelectionModified;
  SaveAndClearPlacingSelection();
  model::SetElementInPlacingSelection(Asked().kind, Asked().element, true);
}

std::intptr_t PidePareceHorProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateQuestion(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == 2) {
        SelectElementAlone(m.window);
        platform::EndDialog(m.window, m.commandId == 1 ? 1 : 0);
      }
      return 1;
    default: return 0;
  }
}

bool Ask() {
  return services::RunDialogInModalLevel("PidePareceHor", services::ShellState().mainWindow,
                                         PidePareceHorProcedure) == 1;
}

}  // namespace

bool AskKeepTrialTimetable(const std::string& what) {
  Asked() = {what, 0, 0};
  return Ask();
}

bool AskKeepFormatTestTimetable() {
  Asked() = {};
  const int kind = model::FormatTestStopKind();
  const int position = model::FormatTestStopPosition();
  if (kind >= model::kGroups && kind <= model::kTeachers && position < model::ElementCountOfKind(kind)) {
    Asked().kind = kind;
    Asked().element = model::ElementAtOrderPosition(kind, position);
    char text[400] = {};
    model::DescribeElement(Asked().element, kind, text);
    Asked().what = platform::Utf8From1252(text);
  }
  return Ask();
}

}  // namespace setup
