#include "files/selection_buffers.h"

#include <cassert>

#include "files/settings_file.h"

namespace files {

bool ReadUnitSelectionBuffer(std::span<std::uint8_t> buffer) {
  assert(static_cast<std::int64_t>(buffer.size()) == kSelectionRecordsToSaved + kSavedSelectionsBytes);
  return ReadSettings(kUnitSelectionsOffset, buffer);
}

bool WriteSavedSelections(std::int64_t offset, std::span<const std::uint8_t> buffer, bool withSaved) {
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
