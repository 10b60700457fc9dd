#pragma once
// The units window's selection buffer in the settings file: the 67 records
// (3,484 bytes) read from 10,495 when the window opens, and written back
// when it closes: the history (records 0 to 49) at 10,495 and, when asked,
// the last selections to place (records 51 to 66) at 13,147. The spare
// record 50 is read, never written.
#include <cstdint>
#include <span>

namespace files {

constexpr std::int64_t kSelectionHistoryBytes = 2600;   // records 0..49
constexpr std::int64_t kSelectionRecordsToSaved = 2652;  // records 0..50
constexpr std::int64_t kSavedSelectionsBytes = 832;     // records 51..66

// Reads the whole buffer; false after the file's read message.
bool ReadUnitSelectionBuffer(std::span<std::uint8_t> buffer);
// Writes records 0-49 at the offset and, with `withSaved`, records 51-66
// at offset + 2,652; false after the file's error message (a failed seek
// reports as a failed write does).
bool WriteSavedSelections(std::int64_t offset, std::span<const std::uint8_t> buffer, bool withSaved);

}  // namespace files
