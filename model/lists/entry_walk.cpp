#include "model/lists/entry_walk.h"

#include "model/records/model_state.h"
#include "model/records/table_registry.h"

namespace model {

const std::uint8_t* ListTableEnd(const std::uint8_t* p) {
  // Walks run this for every entry they step over: the registry is read once.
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

const std::uint8_t* SkipGroupList(const std::uint8_t* groups, const std::uint8_t* end) {
  while (BoundedWord(groups, end) != kEndWord) groups += kWordBytes;
  return CanRead(groups, end, 1) ? groups + kWordBytes : groups;
}

const std::uint8_t* SkipEntry(const std::uint8_t* entry, const std::uint8_t* end) {
  if (!CanRead(entry, end, kEntryFixedWords)) return end;
  return SkipGroupList(entry + kWordBytes * kEntryFixedWords, end);
}

const std::uint8_t* SkipEntries(const std::uint8_t* entries, const std::uint8_t* end) {
  while (BoundedWord(entries, end) != kEndWord) entries = SkipEntry(entries, end);
  return CanRead(entries, end, 1) ? entries + kWordBytes : entries;
}

}  // namespace model
