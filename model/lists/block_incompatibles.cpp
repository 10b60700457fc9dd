#include "model/lists/block_incompatibles.h"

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

}  // namespace model
