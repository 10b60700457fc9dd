// The selection commands of the units window that change the criteria
// themselves: all units, the last criterion removed, the whole selection
// negated, the saved selection and the selection to place.
#include <algorithm>
#include <cstring>

#include "files/selection_buffers.h"
#include "files/settings_file.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/msgbox.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "ui/list_sort_dialog.h"
#include "units/units.h"
#include "units/window/unit_list_side.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// The commands work directly on the bytes of the active selection: a header with cursor and sort
// order, followed by the criteria. Those that change the criteria store the cursor in the history,
// alter the bytes, set the modified flag, and reapply the selection to the list. A parked copy of
// the header is brought up to date when a selection is recalled, taken or sorted, and it is what a
// cancelled sort goes back to. The saved selection and the selection to place are exchanged with
// the active one as whole states.
constexpr int kStrSaveSelection = 142;
constexpr int kStrRecallSelection = 143;
constexpr int kStrCopyToPlace = 68;
constexpr int kStrTakeSelectionToPlace = 69;
constexpr int kStrNoErrorSelectionToPlace = 4507;
constexpr int kStrNoPlacingSelectionToPlace = 4508;
constexpr int kCodeUnitsToPlace = 51;
constexpr int kHeaderBytes = model::kSelectionCriteriaOffset;  // cursor and sort order

std::uint8_t* Active() { return model::ActiveSelectionState().data(); }

bool AskYesFirst(int id) {
  return services::AskYesNoById(id, services::kStyleQuestion) == platform::kAnswerYes;
}

bool UsesCriterion(const std::uint8_t* state, int code) {
  for (int slot = 0; slot < model::CountCriteria(state); ++slot) {
    if (model::CriterionCode(state, slot) == code) return true;
  }
  return false;
}

// The selection to place before it changes goes first in the saved
// selections to place, which the settings file keeps.
void KeepOldSelectionToPlace() {
  // An empty selection to place is not worth a place among the saved ones.
  if (!model::PlacingSelectionHasCriteria()) return;
  model::KeepSavedSelectionToPlace(model::PlacingCriteriaState().data());
  files::WriteUnitSelectionHistory();
}

}  // namespace

// Callers store the cursor in the history and change the criteria beforehand; the new selection
// enters the history after it has been reapplied.
void ApplyChangedSelection() {
  model::Model().modifiedFlags |= kSelectionModified;
  ReapplyUnitSelection();
  model::PushSelectionHistory();
}

void CopyListHeaderToParked() {
  const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  // Copies the bytes before the criteria and no more, so the parked criteria stay as they are.
  std::copy_n(Active(), kHeaderBytes, parked.begin());
}

void SelectAllUnits(int) {
  // Must come before the reset, or the history would get the cursor already reset.
  model::StoreCursorInHistory();
  model::ResetListCursor();
  ApplyChangedSelection();
}

void RemoveLastCriterion(int) {
  std::uint8_t* state = Active();
  // Without criteria there is nothing to remove, and returning here keeps an unchanged selection
  // out of the history.
  if (!model::HasCriteria(state)) return;
  model::StoreCursorInHistory();
  model::DropLastCriterion(state);
  ApplyChangedSelection();
}

void NegateCriteria(int) {
  std::uint8_t* state = Active();
  if (!model::HasCriteria(state)) return;
  model::StoreCursorInHistory();
  // Works as a switch: a second call takes the negation back.
  model::ToggleWholeNegation(state);
  ApplyChangedSelection();
}

void SaveSelection(int) {
  if (!AskYesFirst(kStrSaveSelection)) return;
  model::Model().modifiedFlags |= kSelectionModified;
  const auto saved = model::HeaderSelectionState(model::kUnitSelection2Offset);
  std::copy_n(Active(), model::kSelectionStateBytes, saved.begin());
  // Written after the copy, which would otherwise overwrite it; the saved state thus remembers the
  // current cursor unit.
  model::SetSelectionCursor(saved.data(), CursorUnit());
}

void RecallSavedSelection(int) {
  if (!AskYesFirst(kStrRecallSelection)) return;
  model::Model().modifiedFlags |= kSelectionModified;
  const auto saved = model::HeaderSelectionState(model::kUnitSelection2Offset);
  std::copy(saved.begin(), saved.end(), model::ActiveSelectionState().begin());
  const int cursor = model::SelectionCursor(Active());
  // The state keeps a unit number and the list cursor counts from 0, so unit 12 becomes 11. If the
  // saved unit is no longer valid, the list cursor is not touched.
  if (model::IsValidUnit(cursor) != 0) model::SetListCursorOf(model::kCountUnits, cursor - 1);
  CopyListHeaderToParked();
  ReapplyUnitSelection();
}

void CopyToSelectionToPlace(int) {
  const std::uint8_t* state = Active();
  // Both kinds of criteria are refused before the question, so the user is not asked about a copy
  // that cannot be made.
  if (UsesCriterion(state, kCodeErrorUnits)) {
    services::ShowErrorById(kStrNoErrorSelectionToPlace);
    return;
  }
  if (UsesCriterion(state, kCodeUnitsToPlace)) {
    services::ShowErrorById(kStrNoPlacingSelectionToPlace);
    return;
  }
  if (!AskYesFirst(kStrCopyToPlace)) return;
  model::Model().modifiedFlags |= kUnitsChanged;
  // Must run before the copy below, which overwrites the old selection to place.
  KeepOldSelectionToPlace();
  const auto placing = model::PlacingCriteriaState();
  std::copy_n(state, model::kSelectionStateBytes, placing.begin());
  // The active selection has not changed, so the menu is updated and the list is not reapplied.
  UpdateUnitsMenuState();
}

void SortUnitsCommand(int) {
  std::uint8_t* state = Active();
  // The dialog edits the active state itself, so a negative result has to be undone by bringing
  // back the parked header; the criteria are not touched.
  if (ui::EditListSortOrder(UnitsWindow().window, kStrUnits, kListKindUnits, state) < 0) {
    const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
    std::copy_n(parked.begin(), kHeaderBytes, state);
    return;
  }
  model::Model().modifiedFlags |= kSelectionModified;
  // The cursor goes in before the header is parked and stored in the history, so that both copies
  // carry it.
  model::SetSelectionCursor(state, CursorUnit());
  CopyListHeaderToParked();
  model::StoreListHeaderInHistory();
  ReapplyUnitSelection();
}

void AddCursorElementCommand(int) { AddCursorElementCriterion(UnitsListSide()); }

void AddShiftCriterionCommand(int id) { AddShiftCriterionToList(UnitsListSide(), id); }

void RemoveCursorUnitCommand(int) { RemoveCursorUnitFromList(); }

void TakeSelectionToPlace(int) {
  // The criteria are tested first, so with an empty selection to place no question appears.
  if (!model::PlacingSelectionHasCriteria() || !AskYesFirst(kStrTakeSelectionToPlace)) return;
  model::Model().modifiedFlags |= kSelectionModified;
  // Saved before the copy below replaces the whole active state, cursor included.
  model::StoreCursorInHistory();
  const auto placing = model::PlacingCriteriaState();
  std::copy(placing.begin(), placing.end(), model::ActiveSelectionState().begin());
  CopyListHeaderToParked();
  ReapplyUnitSelection();
  model::PushSelectionHistory();
}

}  // namespace units
