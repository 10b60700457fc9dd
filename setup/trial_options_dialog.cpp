// "Prueba horario" before the trial: the stages to run, where to go on,
// the group combinations to try and whether only the selection to place
// takes part. The choices are kept with the timetable.
#include <algorithm>
#include <string>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/placing_summary.h"
#include "setup/setup.h"
#include "setup/trial_check_titles.h"
#include "setup/trial_dialogs.h"
#include "setup/trial_findings.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_list.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kSelectionOnly = 106;
constexpr int kPlaceInTimetables = 107;
constexpr int kPlaceInSeveralGroups = 108;
constexpr int kGroupsOfThree = 109;
constexpr int kGroupsOfFour = 110;
constexpr int kPlaceInThree = 111;
constexpr int kPlaceInFour = 112;
constexpr int kEditDifficult = 997;
constexpr int kStart = 100;
constexpr int kNext = 99;
constexpr int kEntriesWithoutTeacher = 201;
constexpr int kNonFixedHours = 202;
constexpr int kStageList = 200;
constexpr int kStageCombo = 2011;
constexpr int kCheckCombo = 2012;
constexpr int kTrialHelpContext = 31440;
constexpr int kStrStages = 14980;
constexpr int kStageCount = 13;
constexpr int kMaxChecks = 100;
// The low 13 bits, one for each of the kStageCount rows; the option bits below start at 16, in the
// same word.
constexpr int kStageMask = 0x1FFF;
constexpr int kUnitsStage = -1;
constexpr int kClusterStage = 0;
constexpr int kLastElementStage = 3;
constexpr int kLastNextStage = 4;
constexpr int kGroupsOfThreeBit = 1 << 16;
constexpr int kGroupsOfFourBit = 1 << 17;
constexpr int kPlaceInTimetablesBit = 1 << 18;
constexpr int kPlaceInSeveralGroupsBit = 1 << 19;
constexpr int kPlaceInThreeBit = 1 << 20;
constexpr int kPlaceInFourBit = 1 << 21;

// Carries the tick from Go to RunTrialOptionsDialog, because the dialog itself hands back just an
// integer.
struct TrialOptions {
  bool selectionOnly = false;
};
TrialOptions& Options() {
  static TrialOptions o;
  return o;
}

int Stage() { return model::TrialResumeStage(); }
int Position() { return model::TrialResumeStep(); }

// The row of a text in the result is the step number stored in the resume point, so the order here
// must match the order in which steps are counted. Stages -1, 4 and above give an empty list.
std::vector<std::string> StageChecks(int stage) {
  std::vector<std::string> checks;
  if (stage < kUnitsStage) {
    for (int check = 0; check < kMaxChecks; ++check) {
      const int id = TrialCheckTitleId(stage, check);
      std::string text = services::LoadResString(id);
      // The first empty title ends the stage's checks; kMaxChecks bounds the search if none is
      // empty.
      if (text.empty()) break;
      if (id >= 15054 && id <= 15056) std::replace(text.begin(), text.end(), '1', 'a');
      checks.push_back(text);
    }
  } else if (stage == kClusterStage) {
    // Units count from 1 and rows from 0, so unit 5 stands at row 4.
    for (int u = 1; u <= model::UnitCount(); ++u) checks.push_back(services::LoadResString(kStrSegIncDes) + std::to_string(u));
  } else if (stage > kClusterStage && stage <= kLastElementStage) {
    for (int p = 0; p < model::ElementCountOfKind(stage); ++p) {
      // The step is the display position, not the element number; AskKeepTrialTimetable maps it
      // back in the same way.
      const int e = model::ElementAtOrderPosition(stage, p);
      char code[16] = {};
      char name[48] = {};
      model::FormatCodeSpaceLevel(stage, e, code);
      model::FormatNameLevel(stage, e, name);
      checks.push_back(std::to_string(p + 1) + " " + platform::Utf8From1252(code) + " " + platform::Utf8From1252(name));
    }
  }
  return checks;
}

// Rebuilds the step combo for the stored stage and brings the stored step within its rows. It
// reads the resume point, so that must be set before the call.
void FillTrialStepList(WindowHandle dialog) {
  const WindowHandle combo = Item(dialog, kCheckCombo);
  platform::ComboReset(combo);
  const int stage = Stage();
  platform::EnableItem(dialog, kCheckCombo, stage != kUnitsStage && stage <= kLastElementStage);
  for (const std::string& check : StageChecks(stage)) platform::ComboAddItem(combo, check);
  const int count = platform::ComboCount(combo);
  if (count == 0) return;  // stages -1, 4 and 5 keep their stored step
  // A step left from a longer list moves to the last row: step 7 with 5 rows becomes 4. It is
  // stored again so that the model agrees with what the combo shows.
  const int position = std::clamp(Position(), 0, count - 1);
  model::SetTrialResumePoint(stage, position);
  platform::SetComboCurrent(combo, position);
}

// With no stage selected there is nothing to run, so the three buttons that start a run are
// disabled together. The one that skips a step also needs a resume stage of at most 4.
void EnableTrialDialogButtons(WindowHandle dialog) {
  const bool chosen = platform::ListSelectedCount(Item(dialog, kStageList)) > 0;
  platform::EnableItem(dialog, 1, chosen);
  platform::EnableItem(dialog, kStart, chosen);
  platform::EnableItem(dialog, kNext, chosen && Stage() <= kLastNextStage);
}

// The second box of each pair depends on the first. Clearing the first also unticks the second, so
// a disabled box can't stay ticked.
void EnableCombinations(WindowHandle dialog) {
  for (auto [box, dependent] : {std::pair{kGroupsOfThree, kPlaceInThree}, std::pair{kGroupsOfFour, kPlaceInFour}}) {
    const bool on = Ticked(dialog, box);
    if (!on) Tick(dialog, dependent, false);
    platform::EnableItem(dialog, dependent, on);
  }
}

std::intptr_t OnCreateTrial(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kTrialHelpContext;
  // The box names what it would keep: the counts of the selection to place.
  platform::SetItemText(dialog, kSelectionOnly, PlacingSelectionCaption(true));
  platform::EnableItem(dialog, kSelectionOnly, model::AnyElementInPlacingSelection() || model::PlacingSelectionHasCriteria());
  // Starts unticked at each opening, whatever the last run used; the choice has no bit in the
  // option word.
  Tick(dialog, kSelectionOnly, false);
  platform::SetItemInt(dialog, kEntriesWithoutTeacher, model::CountUnitEntriesWithoutTeacher());
  platform::SetItemInt(dialog, kNonFixedHours, ClearNonFixedPlacements(kCountNonFixed));
  // An out-of-range stage would give a wrong combo row below and a wrong step list, so this comes
  // before both are filled.
  if (Stage() < model::kFirstTrialStage || Stage() > model::kLastTrialStage) {
    model::SetTrialResumePoint(model::kFirstTrialStage, 0);
  }
  FillTrialStepList(dialog);
  const int mask = model::TrialOptionWord();
  for (int i = 0; i < kStageCount; ++i) {
    const std::string text = services::LoadResString(kStrStages + i);
    platform::ListAddItem(Item(dialog, kStageList), text);
    platform::ComboAddItem(Item(dialog, kStageCombo), text);
    // Row i stands for bit i, so the list must keep the order of insertion. A word ending in
    // binary 101 selects rows 0 and 2.
    platform::SetListSelected(Item(dialog, kStageList), i, (mask & (1 << i)) != 0);
  }
  platform::SetComboCurrent(Item(dialog, kStageCombo), Stage() - model::kFirstTrialStage);
  Tick(dialog, kPlaceInTimetables, (mask & kPlaceInTimetablesBit) != 0);
  Tick(dialog, kPlaceInSeveralGroups, (mask & kPlaceInSeveralGroupsBit) != 0);
  Tick(dialog, kGroupsOfThree, (mask & kGroupsOfThreeBit) != 0);
  Tick(dialog, kGroupsOfFour, (mask & kGroupsOfFourBit) != 0);
  Tick(dialog, kPlaceInThree, (mask & kPlaceInThreeBit) != 0);
  Tick(dialog, kPlaceInFour, (mask & kPlaceInFourBit) != 0);
  // Called after all the ticks are set: run earlier, it would find the first boxes unticked and
  // disable the boxes that depend on them.
  EnableCombinations(dialog);
  EnableTrialDialogButtons(dialog);
  return 1;
}

// Stores the chosen stage at once and starts it at step 0. Choosing the stage already stored
// changes nothing, which keeps its step when the combo loses focus after a selection has been
// taken. An index of -1, nothing chosen, falls below the first stage and is ignored.
void TakeStage(WindowHandle dialog) {
  const int stage = platform::ComboCurrent(Item(dialog, kStageCombo)) + model::kFirstTrialStage;
  if (stage < model::kFirstTrialStage || stage == Stage()) return;
  model::SetTrialResumePoint(stage, 0);
  FillTrialStepList(dialog);
  EnableTrialDialogButtons(dialog);
}

void TakePosition(WindowHandle dialog) {
  const int position = platform::ComboCurrent(Item(dialog, kCheckCombo));
  // With no row chosen, as in the stages without a list, the stored step stays.
  if (position >= 0) model::SetTrialResumePoint(Stage(), position);
}

// Writes the choices to the option word and closes with 1, whichever button led here. It doesn't
// touch the resume point, so each caller sets that first. Bits outside those cleared here survive.
// Rows 0 and 3 with groups of three ticked give 0x10009 on top of them.
void Go(WindowHandle dialog) {
  int mask = model::TrialOptionWord() & ~(kStageMask | kPlaceInTimetablesBit | kPlaceInSeveralGroupsBit |
                                          kGroupsOfThreeBit | kGroupsOfFourBit | kPlaceInThreeBit | kPlaceInFourBit);
  for (int row : platform::ListSelectedItems(Item(dialog, kStageList))) mask |= 1 << row;
  if (Ticked(dialog, kPlaceInTimetables)) mask |= kPlaceInTimetablesBit;
  if (Ticked(dialog, kPlaceInSeveralGroups)) mask |= kPlaceInSeveralGroupsBit;
  // The dependent bit is stored only together with the bit of its own box.
  if (Ticked(dialog, kGroupsOfThree)) mask |= kGroupsOfThreeBit | (Ticked(dialog, kPlaceInThree) ? kPlaceInThreeBit : 0);
  if (Ticked(dialog, kGroupsOfFour)) mask |= kGroupsOfFourBit | (Ticked(dialog, kPlaceInFour) ? kPlaceInFourBit : 0);
  model::SetTrialOptionWord(mask);
  Options().selectionOnly = Ticked(dialog, kSelectionOnly);
  // The reverse of the tick: all units take part unless the run is limited to the selection.
  model::SetAllUnitsOverride(!Options().selectionOnly);
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnTrialCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kStageList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(dialog, platform::ListCaret(Item(dialog, kStageList)), kStageList);
        EnableTrialDialogButtons(dialog);
      }
      break;
    case kStageCombo:
      // Losing focus counts too, so a stage reached without a selection notice is still taken.
      if (m.notifyCode == platform::notify::kComboSelChange || m.notifyCode == platform::notify::kComboKillFocus) {
        TakeStage(dialog);
      }
      break;
    case kCheckCombo:
      if (m.notifyCode == platform::notify::kComboKillFocus) TakePosition(dialog);
      break;
    case kGroupsOfThree:
    case kGroupsOfFour: EnableCombinations(dialog); break;
    case kEditDifficult:
      ui::RunElijaGrAuPrDificiles(dialog);
      // Set again in case the nested dialog left its own help context.
      services::ShellState().helpContextId = kTrialHelpContext;
      break;
    // Drops the stage and step chosen in the combos and begins at the first stage.
    case kStart:
      model::SetTrialResumePoint(model::kFirstTrialStage, 0);
      Go(dialog);
      break;
    case kNext:
      // The step is read here as well as on loss of focus, since pressing Enter can trigger a
      // button while the combo still has the focus.
      TakePosition(dialog);
      // Goes on one step after the chosen one: step 4 resumes at 5. Above stage 3 the step isn't a
      // row of a list, so adding one would have no meaning and the stage restarts at 0.
      model::SetTrialResumePoint(Stage(), Stage() > kLastElementStage ? 0 : Position() + 1);
      Go(dialog);
      break;
    // Resumes at the chosen step itself.
    case 1:
      TakePosition(dialog);
      Go(dialog);
      break;
    // Leaves the option word alone, but a stage or step already taken from the combos stays stored
    // as the resume point.
    case 2: platform::EndDialog(dialog, 0); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: return 0;
  }
  return 1;
}

std::intptr_t PruebaHorarioProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTrial(m.window);
    case platform::Msg::Command: return OnTrialCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Returns 1 to run and 0 when cancelled or when the dialog couldn't open. The flag is reset first,
// so a cancelled dialog reports false rather than the choice of an earlier run. The pointer may be
// null.
int RunTrialOptionsDialog(bool* selectionOnly) {
  Options().selectionOnly = false;
  const int result =
      services::RunDialogInModalLevel("PruebaHorario", services::ShellState().mainWindow, PruebaHorarioProcedure);
  if (selectionOnly != nullptr) *selectionOnly = Options().selectionOnly;
  return result == platform::kDialogFailed ? 0 : result;
}

}  // namespace setup
