#pragma once
// Bounded word walks over the block and unit lists. A pointer into one of
// the model's list tables is walked no further than the end of that table;
// a pointer into any other buffer is trusted to be well formed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {

// End of the model table that holds p (slots 4, 6, 7, 12), or null when p
// lies in none of them. Walks run this for every entry they step over.
inline const std::uint8_t* ListTableEnd(const std::uint8_t* p) {
  const auto& tables = Model().registry.tables;
  // The tables do not overlap: the unit list, which the runs walk most, is
  // looked at first.
  for (int slot : {kUnitTable, kUnitRelationTable, kBlockTable, kBlockSecondTable}) {
    const std::vector<std::uint8_t>& table = tables[static_cast<std::size_t>(slot)];
    if (table.empty()) continue;
    const std::uint8_t* begin = table.data();
    const std::uint8_t* end = begin + table.size();
    if (p >= begin && p <= end) return end;
  }
  return nullptr;
}

// True when `words` words from p can be read.
inline bool CanRead(const std::uint8_t* p, const std::uint8_t* end, int words) {
  return end == nullptr || p + kWordBytes * words <= end;
}
// A word, or the end word when it lies past the table.
inline int BoundedWord(const std::uint8_t* p, const std::uint8_t* end) {
  return CanRead(p, end, 1) ? services::ReadU16(p) : kEndWord;
}

// Address just past a group list (its 0xFFFF included).
inline const std::uint8_t* SkipGroupList(const std::uint8_t* groups, const std::uint8_t* end) {
  while (BoundedWord(groups, end) != kEndWord) groups += kWordBytes;
  return CanRead(groups, end, 1) ? groups + kWordBytes : groups;
}
// Address just past one entry.
inline const std::uint8_t* SkipEntry(const std::uint8_t* entry, const std::uint8_t* end) {
  if (!CanRead(entry, end, kEntryFixedWords)) return end;
  return SkipGroupList(entry + kWordBytes * kEntryFixedWords, end);
}
// Address just past a record's entries and their end word.
const std::uint8_t* SkipEntries(const std::uint8_t* entries, const std::uint8_t* end);

}  // namespace model
