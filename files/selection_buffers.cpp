/*
 * Moves selection records between the model's history buffers and their fixed places in the
 * settings file. A read fills the model's buffer directly and then has the model check it; both
 * writes pass through WriteSavedSelections, the units asking for the saved part and the blocks
 * not.
 */
#include "files/selection_buffers.h"

#include "files/settings_file.h"
#include "model/model.h"

namespace files {

bool ReadUnitSelectionHistory() {
  if (!ReadSettings(kUnitSelectionsOffset, model::UnitHistory().records)) return false;
  model::ClampUnitHistory();
  return true;
}

bool WriteUnitSelectionHistory() {
  return WriteSavedSelections(kUnitSelectionsOffset, model::UnitHistory().records, true);
}

bool ReadBlockSelectionHistory() {
  if (!ReadSettings(kBlockSelectionsOffset, model::BlockHistory().records)) return false;
  model::CheckBlockHistory();
  return true;
}

bool WriteBlockSelectionHistory() {
  return WriteSavedSelections(kBlockSelectionsOffset, model::BlockHistory().records, false);
}

bool WriteSavedSelections(std::int64_t offset, std::span<const std::uint8_t> buffer, bool withSaved) {
  // The size is tested before any write, so a buffer that is too short leaves the file untouched.
  // The units need 2652 + 832 = 3484 bytes.
  if (static_cast<std::int64_t>(buffer.size()) < kSelectionRecordsToSaved + (withSaved ? kSavedSelectionsBytes : 0)) {
    return false;
  }
  if (!WriteSettings(offset, buffer.first(static_cast<std::size_t>(kSelectionHistoryBytes)))) return false;
  if (!withSaved) return true;
  return WriteSettings(offset + kSelectionRecordsToSaved,
                       buffer.subspan(static_cast<std::size_t>(kSelectionRecordsToSaved),
                                      static_cast<std::size_t>(kSavedSelectionsBytes)));
}

}  // namespace files
