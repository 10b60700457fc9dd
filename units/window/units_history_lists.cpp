// "Selecciones efectuadas..." and "Últimas selecciones poner...": earlier
// selections picked from a list.
#include <algorithm>

#include "files/selection_buffers.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "units/dialogs/selection_history_dialogs.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

void ParkActiveState() {
  const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  std::copy(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end(), parked.begin());
}

void TakeParkedState() {
  const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  std::copy(parked.begin(), parked.end(), model::ActiveSelectionState().begin());
}

// The selection to place before the dialog goes first among the saved
// selections to place when it had criteria and changed.
void KeepChangedSelectionToPlace(const model::SelectionStateBytes& before) {
  const auto placing = model::PlacingCriteriaState();
  if (std::equal(before.begin(), before.end(), placing.begin())) return;
  model::Model().modifiedFlags |= kUnitsChanged;
  if (model::HasCriteria(before.data())) model::KeepSavedSelectionToPlace(before.data());
}

// The selection to place becomes the active selection.
void SelectSelectionToPlace() {
  model::Model().modifiedFlags |= kSelectionModified;
  model::StoreCursorInHistory();
  const auto placing = model::PlacingCriteriaState();
  std::copy(placing.begin(), placing.end(), model::ActiveSelectionState().begin());
  CopyListHeaderToParked();
  ReapplyUnitSelection();
  model::PushSelectionHistory();
}

}  // namespace

void ChooseEarlierSelection(int) {
  ParkActiveState();
  const int chosen = ChooseHistoryRecord(UnitsWindowHandle(), model::UnitHistory(), UnitHistoryLine);
  TakeParkedState();
  if (chosen >= 0) RecallSelection(chosen);
}

void ChooseRecentSelectionToPlace(int) {
  ParkActiveState();
  model::SelectionStateBytes before{};
  std::copy(model::PlacingCriteriaState().begin(), model::PlacingCriteriaState().end(), before.begin());
  const int chosen = ChooseSelectionToPlace(UnitsWindowHandle());
  TakeParkedState();
  if (chosen == -2) {
    // Cancelled: the selection to place is as it was.
    std::copy(before.begin(), before.end(), model::PlacingCriteriaState().begin());
    return;
  }
  KeepChangedSelectionToPlace(before);
  files::WriteUnitSelectionHistory();
  if (chosen == kChosenCurrentToPlace) {
    SelectSelectionToPlace();
  } else if (chosen >= 0) {
    RecallSelection(model::kFirstSavedToPlaceRecord + chosen);
    model::PushSelectionHistory();
  }
  UpdateUnitsMenuState();
}

}  // namespace units
