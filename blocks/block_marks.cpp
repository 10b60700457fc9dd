/*
 * Changes mark bits in block header words, either for one block or for the whole current
 * selection.
 */
#include "blocks/block_marks.h"

#include "model/model.h"

namespace blocks {
namespace {

constexpr int kBlockMarkFirstBit = 12;

void ChangeMark(int block, int mode, int bit) {
  if (!model::IsValidBlock(block)) return;
  const model::Words record = model::BlockRecordAt(block);
  const int header = model::WordAt(record, 0);
  // Modes other than set and clear invert, which is why the single-block path below tests the mode
  // first.
  const int changed = mode == kBlockMarkSet ? header | bit : mode == kBlockMarkClear ? header & ~bit : header ^ bit;
  model::SetWordAt(record, 0, changed);
  model::MarkDataModified();
}

}  // namespace

void SetBlockMark(int block, int mode, int mark) {
  if (mark < 0 || mark >= kBlockMarks) return;
  // Mark 0 is bit 12, so mark 2 gives 1 << 14, or 0x4000.
  const int bit = 1 << (kBlockMarkFirstBit + mark);
  if (block >= 1) {
    if (mode == kBlockMarkSet || mode == kBlockMarkClear) ChangeMark(block, mode, bit);
    return;
  }
  const model::SelectionList& list = model::BlockSelectionList();
  for (int i = 0; i < list.count; ++i) ChangeMark(list.items[static_cast<std::size_t>(i)], mode, bit);
}

}  // namespace blocks
