// ElijaHorasIncGP: the incompatible-hour sets 1 to 3 that affect a group or
// a teacher, beside the general respect of those sets, which its button
// changes.
#include <string>

#include "editors/choice_family.h"
#include "editors/field_helpers.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/condition_summaries.h"
#include "setup/summary_buttons.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kElementLine = 98;
constexpr int kFirstSetBox = 600;
constexpr int kSets = 3;
constexpr int kRespectLabel = 2000;
constexpr int kRespectButton = 2001;
constexpr int kStrKindPlural = 529;       // "Asignaturas", "Grupos", ...
constexpr int kStrGroupsRespect = 6062;   // 6063 for teachers
constexpr int kGroupsWord = 62;           // 63 for teachers
constexpr int kHelpIncompatibleHours = 31087;

struct IncompatibleDialog {
  int kind = model::kGroups;
  int element = 0;
};

IncompatibleDialog& Open() {
  static IncompatibleDialog dialog;
  return dialog;
}

bool ForTeachers() { return Open().kind == model::kTeachers; }
int RespectWord() { return kGroupsWord + (ForTeachers() ? 1 : 0); }

int CheckedSets(WindowHandle dialog) {
  int bits = 0;
  for (int i = 0; i < kSets; ++i) {
    if (services::IsItemChecked(dialog, kFirstSetBox + i)) bits |= 1 << (2 + i);
  }
  return bits;
}

std::intptr_t OnCreate(WindowHandle dialog, int sets) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrKindPlural + Open().kind));
  platform::SetItemText(dialog, kElementLine, ElementLineText(Open().kind, Open().element));
  platform::SetItemText(dialog, kRespectLabel, services::LoadResString(kStrGroupsRespect + (ForTeachers() ? 1 : 0)));
  const int firstSet = ForTeachers() ? model::kFirstTeacherIncompatibilitySet : 0;
  for (int i = 0; i < kSets; ++i) {
    platform::EnableItem(dialog, kFirstSetBox + i, model::HasPeriodIncompatibilities(firstSet + i));
    services::SetItemChecked(dialog, kFirstSetBox + i, ((sets >> i) & 1) != 0);
  }
  return 1;
}

void DrawRespectButton(const platform::DrawItemInfo& item) {
  services::SetSystemColours(*item.canvas, 0);
  setup::DrawTextCellButton(item, setup::FormatParameterBitLetters(model::ParameterWord(2 * RespectWord())));
}

void ChangeRespect(WindowHandle dialog) {
  const int value = setup::RunIncompatibleSetsDialog(dialog, RespectWord());
  if (value < 0 || value == model::ParameterWord(2 * RespectWord())) return;
  model::SetParameterWord(2 * RespectWord(), value);
  MarkModified();
  platform::InvalidateWindow(platform::DialogItem(dialog, kRespectButton));
}

std::intptr_t IncompatibleProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, static_cast<int>(m.createParam));
    case platform::Msg::DrawItem: DrawRespectButton(*m.drawItem); return 1;
    case platform::Msg::Command:
      if (EndMultiChoice(m.window, m.commandId, CheckedSets(m.window))) return 1;
      if (m.commandId == kRespectButton) {
        ChangeRespect(m.window);
      } else if (m.commandId == services::kHelpCommand) {
        services::ShowContextHelp(m.window);
      } else {
        return 0;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunElijaHorasIncGP(WindowHandle owner, int kind, int element, int sets) {
  Open() = {kind, element};
  services::ShellState().helpContextId = kHelpIncompatibleHours;
  const int result = services::RunDialogInModalLevel("ElijaHorasIncGP", owner, IncompatibleProcedure, sets & 7);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
