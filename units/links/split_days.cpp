/*
 * Asks for the split days of a split unit and stores the answer through SetChainSplitDays. If the
 * selection consists of split units, a second question offers the same value to the rest of the
 * list. Cancelling the first dialog changes nothing; refusing the second keeps the value already
 * stored.
 */
#include "units/links/split_days.h"

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "units/dialogs/split_days_dialog.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kSplitDaysValues = 3;
constexpr int kCodeSplitUnits = 36;  // the criterion "Desd"
constexpr std::uint32_t kFirstOrWholeNegated = 0x81;
constexpr int kLeastUnitsToOffer = 3;
constexpr int kStrSameValueForSelection = 129;

bool SelectionIsSplitUnits() {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  return model::CriterionCode(state, 0) == kCodeSplitUnits && (model::NegationMask(state) & kFirstOrWholeNegated) == 0 &&
         model::UnitSelectionList().count >= kLeastUnitsToOffer;
}

}  // namespace

void AskSplitDays(int unit, int preset) {
  if (!model::IsValidUnit(unit) || model::GetUnitRelationKind(unit, 0) == 0) return;
  const int value = preset >= 0 && preset <= kSplitDaysValues ? preset : UnitSplitDays(unit);
  const services::ShellStateData& shell = services::ShellState();
  const platform::WindowHandle owner = shell.activeDialog != platform::kNoWindow ? shell.activeDialog : shell.workWindow;
  // The dialog counts its options from 1 while the stored values start at 0: a value of 2
  // preselects option 3, and choosing option 4 stores 3. An answer outside 1 to 4 leaves the unit
  // as it was.
  const int option = AskSplitDaysOption(owner, (value + 1) | kSplitDaysHideNone);
  if (option < 1 || option > kSplitDaysValues + 1) return;
  SetChainSplitDays(unit, option - 1);
  if (!SelectionIsSplitUnits()) return;
  if (services::AskYesNoById(kStrSameValueForSelection, services::kStyleQuestion) != platform::kAnswerYes) return;
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) {
    const int other = model::SelectedItemAt(p);
    if (other != unit) SetChainSplitDays(other, option - 1);
  }
}

}  // namespace units
