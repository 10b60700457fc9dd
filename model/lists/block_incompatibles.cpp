#include "model/lists/block_incompatibles.h"

#include <algorithm>
#include <cstring>

#include "model/lists/offset_tables.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"

namespace model {

std::vector<int> IncompatibleBlocksOf(int block) {
  std::vector<int> blocks;
  if (!IsValidBlock(block)) return blocks;
  ConstWords record = BlockSecondRecordAtUnchecked(block);
  const std::uint8_t* end = ListTableEnd(record);
  const int n = SecondRecordCount(BoundedWord(record, end));
  for (int i = 1; i <= n && CanRead(record, end, i + 1); ++i) blocks.push_back(WordAt(record, i) & kBlockNumberBits);
  return blocks;
}

void SetBlockSecondRecordFlag(int block, int flag, bool on) {
  if (!IsValidBlock(block) || OffsetTables().blockSeconds.size() <= static_cast<std::size_t>(block)) return;
  Words record = BlockSecondRecordAtUnchecked(block);
  if (!CanRead(record, ListTableEnd(record), 1)) return;
  const int word = WordAt(record, 0);
  SetWordAt(record, 0, on ? word | flag : word & ~flag);
}

bool SetIncompatibleBlocksOf(int block, const std::vector<int>& blocks) {
  constexpr int kMostIncompatible = 255;
  if (!IsValidBlock(block) || static_cast<int>(blocks.size()) > kMostIncompatible || BuildBlockOffsets() == nullptr) return false;
  const ListOffsetTables& t = OffsetTables();
  const int used = OffsetOf(t.blockSeconds, BlockCount() + 1);
  const int start = OffsetOf(t.blockSeconds, block);
  const int oldBytes = OffsetOf(t.blockSeconds, block + 1) - start;
  const int newBytes = kWordBytes * (kSecondRecordFixedWords + static_cast<int>(blocks.size()));
  if (used > TableCapacity(kBlockSecondTable) || oldBytes < kWordBytes) return false;
  std::uint8_t* data = TableData(kBlockSecondTable);
  if (newBytes > oldBytes && (data = GrowTable(kBlockSecondTable, used + newBytes - oldBytes, 0)) == nullptr) return false;
  const int flags = WordAt(data + start, 0) & ~0xFF;
  std::memmove(data + start + newBytes, data + start + oldBytes, static_cast<std::size_t>(used - start - oldBytes));
  if (newBytes < oldBytes) std::memset(data + used - (oldBytes - newBytes), 0, static_cast<std::size_t>(oldBytes - newBytes));
  SetWordAt(data + start, 0, flags | static_cast<int>(blocks.size()));
  for (std::size_t i = 0; i < blocks.size(); ++i) SetWordAt(data + start, static_cast<int>(i) + 1, blocks[i]);
  return BuildBlockOffsets() != nullptr;
}

}  // namespace model
