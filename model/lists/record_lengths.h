#pragma once
// Sizes of records read from streams: a block or unit record in words, and
// the substitution section of a timetable file in bytes.
#include <cstdint>

namespace model {

// Words of the block or unit record starting at `record` (header, entries of
// three words plus their group lists, the final 0xFFFF); 0 when `record`
// holds the stream's end marker. A record in a model list table is read no
// further than that table.
int BlockRecordLength(const std::uint8_t* record);

// The substitution section whose 144-byte header starts with the 32-bit
// periods per day p, record count r and word count w: its size
// (2p + 6) * r + 2w + 144 when `available` bytes hold it, else 0 (also for
// a negative p, r or w, or p above 48).
std::int64_t RecordSizeCheck(const std::uint8_t* sectionHeader, std::int64_t available);

}  // namespace model
