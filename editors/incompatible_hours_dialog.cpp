// ElijaHorasIncGP: the incompatible-hour sets 1 to 3 that affect a group or
// a teacher, beside the general respect of those sets, which its button
// changes.
#include <string>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/string_ids.h"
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

// The boxes have consecutive ids, 600 to 602, so set i is always box 600 + i.
constexpr int kFirstSetBox = 600;
constexpr int kIncompatibleSets = 3;
constexpr int kIncompatibleRespectLabel = 2000;
constexpr int kRespectButton = 2001;
constexpr int kStrGroupsRespect = 6062;   // 6063 for teachers
constexpr int kGroupsWord = 62;           // 63 for teachers
constexpr int kHelpIncompatibleHours = 31087;

// What the dialog is open for. The dialog procedure receives no more than the sets as its
// parameter, so kind and element reach it through this single shared object, and one such dialog
// can be open at a time.
struct IncompatibleDialog {
  int kind = model::kGroups;
  int element = 0;
};

IncompatibleDialog& OpenIncompatible() {
  static IncompatibleDialog dialog;
  return dialog;
}

bool ForTeachers() { return OpenIncompatible().kind == model::kTeachers; }
int IncompatibleRespectWord() { return kGroupsWord + (ForTeachers() ? 1 : 0); }

// Packs the boxes into bits 2 to 4: the first box gives 4, the second 8, the third 16, so the
// first and third together give 20. The sets passed in to open the dialog use bits 0 to 2 instead.
int CheckedSets(WindowHandle dialog) {
  int bits = 0;
  for (int i = 0; i < kIncompatibleSets; ++i) {
    if (services::IsItemChecked(dialog, kFirstSetBox + i)) bits |= 1 << (2 + i);
  }
  return bits;
}

std::intptr_t OnCreateIncompatible(WindowHandle dialog, int sets) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + services::LoadResString(kStrKindPlural + OpenIncompatible().kind));
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(OpenIncompatible().kind, OpenIncompatible().element));
  platform::SetItemText(dialog, kIncompatibleRespectLabel, services::LoadResString(kStrGroupsRespect + (ForTeachers() ? 1 : 0)));
  // Groups and teachers keep their sets in one numbering; the teachers' three begin at their own
  // offset.
  const int firstSet = ForTeachers() ? model::kFirstTeacherIncompatibilitySet : 0;
  for (int i = 0; i < kIncompatibleSets; ++i) {
    // A set with no incompatible hours has its box disabled, yet the box still shows its bit and
    // CheckedSets still counts it, so a mark made earlier is kept.
    platform::EnableItem(dialog, kFirstSetBox + i, model::HasPeriodIncompatibilities(firstSet + i));
    services::SetItemChecked(dialog, kFirstSetBox + i, ((sets >> i) & 1) != 0);
  }
  return 1;
}

void DrawRespectButton(const platform::DrawItemInfo& item) {
  services::SetSystemColours(*item.canvas, 0);
  // Parameter words are addressed by twice their number: 124 for groups, 126 for teachers. The
  // word is read at each drawing, so a repaint is enough to show a new value.
  setup::DrawTextCellButton(item, setup::FormatParameterBitLetters(model::ParameterWord(2 * IncompatibleRespectWord())));
}

void ChangeRespect(WindowHandle dialog) {
  const int value = setup::RunIncompatibleSetsDialog(dialog, IncompatibleRespectWord());
  // A negative result means nothing was chosen. An unchanged value also stops here, so that the
  // data is not marked as modified for nothing.
  if (value < 0 || value == model::ParameterWord(2 * IncompatibleRespectWord())) return;
  // Written at once to the general parameters, so cancelling the surrounding dialog afterwards
  // does not take it back.
  model::SetParameterWord(2 * IncompatibleRespectWord(), value);
  MarkModified();
  platform::InvalidateWindow(platform::DialogItem(dialog, kRespectButton));
}

std::intptr_t IncompatibleProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateIncompatible(m.window, static_cast<int>(m.createParam));
    case platform::Msg::DrawItem: DrawRespectButton(*m.drawItem); return 1;
    case platform::Msg::Command:
      // The common choice commands are tried first, with the boxes as they stand now; the commands
      // below are reached when it reports that it ended nothing.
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
  // Set before the dialog runs, because its creation already reads kind and element. The mask
  // keeps the three set bits and drops whatever else the caller has in the value.
  OpenIncompatible() = {kind, element};
  const int result = services::RunDialogWithHelp("ElijaHorasIncGP", owner, IncompatibleProcedure, kHelpIncompatibleHours, sets & 7);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
