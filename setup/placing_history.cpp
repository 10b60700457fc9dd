#include "setup/placing_history.h"

#include <algorithm>
#include <cstring>

#include "files/settings_file.h"
#include "model/lists/placing_selection.h"
#include "model/records/selection_state.h"

namespace setup {

bool ReadUnitSelectionArea(UnitSelectionArea& area) {
  return files::ReadSettings(files::kUnitSelectionsOffset, area);
}

bool WriteUnitSelectionArea(const UnitSelectionArea& area) {
  return files::WriteSettings(files::kUnitSelectionsOffset, area);
}

std::span<std::uint8_t, kSelectionRecordBytes> AreaRecord(UnitSelectionArea& area, int n) {
  return std::span<std::uint8_t, kSelectionRecordBytes>(area.data() + n * kSelectionRecordBytes, kSelectionRecordBytes);
}

bool PushPlacingCriteriaHistory(const std::uint8_t* state) {
  UnitSelectionArea area{};
  if (!ReadUnitSelectionArea(area)) return false;
  std::uint8_t* first = AreaRecord(area, kPlacingHistoryFirst).data();
  std::memmove(first + kSelectionRecordBytes, first, (kPlacingHistoryRecords - 1) * kSelectionRecordBytes);
  std::copy_n(state, kSelectionRecordBytes, first);
  return WriteUnitSelectionArea(area);
}

void SaveAndClearPlacingSelection() {
  model::PushPlacingSelection(model::SavePlacingSelectionCopy());
  if (model::PlacingSelectionHasCriteria()) PushPlacingCriteriaHistory(model::PlacingCriteriaState().data());
  model::ClearPlacingSelection();
}

}  // namespace setup
