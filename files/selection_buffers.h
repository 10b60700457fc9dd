#pragma once
// The selection buffers of the list windows in the settings file. The
// units': 67 records (3,484 bytes) read from 10,495, written back as the
// history (records 0 to 49) at 10,495 and, when asked, the last selections
// to place (records 51 to 66) at 13,147. The spare record 50 is read, never
// written. The blocks' history sits at 7,843 in the same layout.
#include <cstdint>
#include <span>

namespace files {

constexpr std::int64_t kSelectionHistoryBytes = 2600;   // records 0..49
constexpr std::int64_t kSelectionRecordsToSaved = 2652;  // records 0..50
constexpr std::int64_t kSavedSelectionsBytes = 832;     // records 51..66

// Reads the units' buffer into the model's and brings its records into the
// loaded data; false after the file's read message.
bool ReadUnitSelectionHistory();
// Writes the model's units buffer back, the saved selections to place too.
bool WriteUnitSelectionHistory();
// The blocks' buffer (51 records) read from 7,843 into the model's; its
// history (records 0-49) written back there.
bool ReadBlockSelectionHistory();
bool WriteBlockSelectionHistory();
// Writes records 0-49 at the offset and, with `withSaved`, records 51-66
// at offset + 2,652; false after the file's error message (a failed seek
// reports as a failed write does).
bool WriteSavedSelections(std::int64_t offset, std::span<const std::uint8_t> buffer, bool withSaved);

}  // namespace files
