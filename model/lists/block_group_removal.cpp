/*
 * Rebuilds the whole block table in memory without the group, then writes it back over the old
 * one. Nothing is written until the new list is complete, and a group that no entry names leaves
 * the table and the modified state alone. The offsets are rebuilt after the write because
 * shortened records move the blocks behind them.
 */
#include "model/lists/block_group_removal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kEntryHeadWords = 3;  // room, subject, teacher

struct Entry {
  std::vector<int> words;  // room, subject, teacher, groups
  bool onlyTheGroup = false;
};

}  // namespace

int RemoveGroupFromBlocks(int group, bool dropOwnEntries) {
  const std::uint8_t* data = TableData(kBlockTable);
  const std::size_t size = static_cast<std::size_t>(std::max(TableCapacity(kBlockTable), 0));
  // An index beyond the table's capacity reads as an end word, which stops the loops below.
  auto word = [&](std::size_t index) { return 2 * index + 2 <= size ? services::ReadU16(data + 2 * index) : kEndWord; };
  std::vector<int> out;
  int changed = 0;
  std::size_t at = 0;
  for (int block = 0; block < BlockCount() && word(at) != kEndWord; ++block) {
    out.push_back(word(at++));  // head word
    std::vector<Entry> entries;
    while (word(at) != kEndWord && 2 * (at + kEntryHeadWords) <= size) {
      Entry entry;
      for (int w = 0; w < kEntryHeadWords; ++w) entry.words.push_back(word(at++));
      int groups = 0;
      bool named = false;
      for (; word(at) != kEndWord; ++at, ++groups) {
        if (word(at) == group) {
          named = true;
        } else {
          entry.words.push_back(word(at));
        }
      }
      ++at;
      entry.onlyTheGroup = named && groups == 1;
      // Counted before the drop is decided, so dropped entries are included.
      changed += named ? 1 : 0;
      entries.push_back(std::move(entry));
    }
    ++at;
    std::size_t kept = entries.size();
    for (const Entry& entry : entries) {
      // When all three entries of a block have only this group, kept falls from 3 to 1 and the
      // third entry stays.
      if (dropOwnEntries && entry.onlyTheGroup && kept > 1) {
        --kept;
        continue;
      }
      out.insert(out.end(), entry.words.begin(), entry.words.end());
      out.push_back(kEndWord);
    }
    out.push_back(kEndWord);
  }
  out.push_back(kEndWord);
  if (changed == 0) return 0;
  std::uint8_t* table = GrowTable(kBlockTable, static_cast<int>(2 * out.size()), 0);
  if (table == nullptr) return 0;
  // The pointer is the one GrowTable returned, as data was taken before the growth.
  for (std::size_t i = 0; i < out.size(); ++i) services::WriteU16(table + 2 * i, out[i]);
  BuildBlockOffsets();
  MarkDataModified();
  return changed;
}

}  // namespace model
