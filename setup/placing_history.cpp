/*
 * Keeps the placing selection in its histories; a failed load of the buffer stops the save before
 * anything is changed or written.
 */
#include "setup/placing_history.h"

#include "files/selection_buffers.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"

namespace setup {

bool LoadUnitSelectionBuffer() { return model::UnitHistory().loaded || files::ReadUnitSelectionHistory(); }

bool SaveSelectionToPlaceInHistory(const std::uint8_t* state) {
  if (!LoadUnitSelectionBuffer()) return false;
  model::KeepSavedSelectionToPlace(state);
  return files::WriteUnitSelectionHistory();
}

void SaveAndClearPlacingSelection() {
  // Both saves read the current selection, so they must come before it is cleared.
  model::PushPlacingSelection(model::SavePlacingSelectionCopy());
  if (model::PlacingSelectionHasCriteria()) SaveSelectionToPlaceInHistory(model::PlacingCriteriaState().data());
  model::ClearPlacingSelection();
}

}  // namespace setup
