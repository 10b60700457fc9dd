// "Parece imposible ": whether the trial or the format test keeps the
// timetable it reached. Each names what it stopped at and offers to make
// that the only thing to place.
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/lists/placing_selection.h"
#include "model/records/format_test_settings.h"
#include "model/records/selection_state.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/format_test_dialogs.h"
#include "setup/placing_history.h"
#include "setup/trial_dialogs.h"

namespace setup {
namespace {

constexpr int kSelectAlone = 106;
constexpr int kSelectionModified = 6;
constexpr int kStrMarkedUnits = 4797;   // "Unidades marcadas con 3"
constexpr int kMarkedCriterion = 38;    // "Marcada: "
constexpr int kTrialMark = 3;
constexpr int kClusterTrialStage = 0;
constexpr int kGroupSetStage = 4;

// What the next question shows and does. It is filled before Ask opens the dialog, whose procedure
// receives no argument of its own and reads it from here.
struct Question {
  std::string caption;     // added to the template's caption, or replacing it
  bool replaceCaption = false;
  // What the ticked box makes the only selection to place; none: the box
  // is hidden.
  std::function<void()> selectAlone;
};
Question& Asked() {
  static Question q;
  return q;
}

// The model writes cp1252 into the buffer, while the dialog takes UTF-8. Note that DescribeElement
// takes the element before the kind.
std::string Description(int kind, int element) {
  char text[400] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

std::intptr_t OnCreateQuestion(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  // An action to run is what makes the box meaningful. When there is one the box starts ticked, so
  // answering without touching it changes the selection to place.
  const bool named = static_cast<bool>(Asked().selectAlone);
  platform::ShowItem(dialog, kSelectAlone, named);
  platform::CheckItem(dialog, kSelectAlone, named ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  if (Asked().replaceCaption) {
    platform::SetDialogCaption(dialog, Asked().caption);
  } else if (!Asked().caption.empty()) {
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + Asked().caption);
  }
  return 1;
}

// Does nothing unless the box is offered and ticked. The current selection is saved and cleared
// before the action runs; in the other order the new selection would be wiped and not be the only
// one.
void SelectAlone(platform::WindowHandle dialog) {
  if (!Asked().selectAlone || platform::ItemCheck(dialog, kSelectAlone) != platform::CheckState::Checked) return;
  model::Model().modifiedFlags |= kSelectionModified;
  SaveAndClearPlacingSelection();
  Asked().selectAlone();
}

std::intptr_t PidePareceHorProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateQuestion(m.window);
    case platform::Msg::Command:
      // Either answer applies the box, since selecting what failed is independent of keeping the
      // timetable. Command 2 also comes from Escape. The box must be read before the dialog ends.
      if (m.commandId == 1 || m.commandId == 2) {
        SelectAlone(m.window);
        platform::EndDialog(m.window, m.commandId == 1 ? 1 : 0);
      }
      return 1;
    default: return 0;
  }
}

// Fill Asked() before calling. A dialog that fails to open counts as no. Clearing afterwards
// releases the stored action and keeps this caption out of the next question.
bool Ask() {
  const bool yes = services::RunDialogInModalLevel("PidePareceHor", services::ShellState().mainWindow,
                                                   PidePareceHorProcedure) == 1;
  Asked() = {};
  return yes;
}

void NameElement(int kind, int element) {
  Asked().caption = Description(kind, element);
  // Captured by value, because the action runs from the dialog after this function has returned.
  Asked().selectAlone = [kind, element] { model::SetElementInPlacingSelection(kind, element, true); };
}

// The valid groups packed in the step, one display position + 1 per byte
// from the highest; a 0 ends them.
std::vector<int> GroupsOfSetStep(int step) {
  std::vector<int> groups;
  for (int shift = 24; shift >= 0; shift -= 8) {
    // Step 0x05020000 gives positions 5 and 2, which are order positions 4 and 1, then stops at
    // the zero byte. The unsigned cast keeps the sign of a step with its top bit set out of the
    // shift.
    const int position = (static_cast<unsigned>(step) >> shift) & 0xFF;
    if (position < 1 || position > model::ElementCountOfKind(model::kGroups)) break;
    groups.push_back(model::ElementAtOrderPosition(model::kGroups, position - 1));
  }
  return groups;
}

void NameGroupSet(int step) {
  const std::vector<int> groups = GroupsOfSetStep(step);
  // Fewer than two groups make no set: the question keeps the template's caption and the box stays
  // hidden.
  if (groups.size() < 2) return;
  std::string caption;
  for (int g : groups) {
    const model::ConstRecord r = model::ElementRecordAt(model::kGroups, g);
    if (!caption.empty()) caption += "-";
    // Copied by its fixed length, without relying on a terminator. The parts are joined in cp1252
    // and converted once below.
    caption += std::string(reinterpret_cast<const char*>(model::Abbreviation(r)), model::kAbbreviationLength);
  }
  Asked().caption = platform::Utf8From1252(caption);
  Asked().replaceCaption = true;
  Asked().selectAlone = [groups] {
    for (int g : groups) model::SetElementInPlacingSelection(model::kGroups, g, true);
  };
}

// The unit criterion "Marcada: 3", alone.
void SelectMarkedUnits() {
  // Writes straight into the criteria's bytes. The reset comes first so that no earlier criterion
  // remains beside the one put in the first slot: its code, its joiner and a 32-bit value.
  std::uint8_t* state = model::PlacingCriteriaState().data();
  model::ResetSelectionState(state);
  state[model::kCriterionCodesOffset] = kMarkedCriterion;
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  services::WriteI32(state + model::kCriterionValuesOffset, kTrialMark);
}

}  // namespace

// The meaning of step depends on the stage: a display position in stages 1 to 3, packed groups in
// stage 4, unused in stage 0. A stage not handled here, or a position out of range, still asks the
// question, but names nothing and offers no box.
bool AskKeepTrialTimetable(int stage, int step) {
  Asked() = {};
  if (stage >= model::kGroups && stage <= model::kTeachers) {
    if (step >= 0 && step < model::ElementCountOfKind(stage)) NameElement(stage, model::ElementAtOrderPosition(stage, step));
  } else if (stage == kClusterTrialStage) {
    Asked().caption = services::LoadResString(kStrMarkedUnits);
    Asked().selectAlone = SelectMarkedUnits;
  } else if (stage == kGroupSetStage) {
    NameGroupSet(step);
  }
  return Ask();
}

// Same question for the format test, with the kind and position read from where it stopped. Only
// elements can be named here; with another kind, or a position past the last element, the plain
// question is asked.
bool AskKeepFormatTestTimetable() {
  Asked() = {};
  const int kind = model::FormatTestStopKind();
  const int position = model::FormatTestStopPosition();
  if (kind >= model::kGroups && kind <= model::kTeachers && position < model::ElementCountOfKind(kind)) {
    NameElement(kind, model::ElementAtOrderPosition(kind, position));
  }
  return Ask();
}

}  // namespace setup
