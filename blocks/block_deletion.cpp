#include "blocks/block_deletion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "blocks/window/blocks_window.h"
#include "files/selection_buffers.h"
#include "model/lists/entry_walk.h"
#include "model/lists/offset_tables.h"
#include "model/lists/teacher_class_additions.h"
#include "model/model.h"
#include "model/records/table_registry.h"
#include "model/selection/number_criteria.h"
#include "model/undo/undo.h"

namespace blocks {
namespace {

constexpr int kBlockNumberBits = 0x7FFF;

// The blocks in the block's second record (their numbers without bit 15).
std::vector<int> IncompatibleBlocksOf(int block) {
  std::vector<int> blocks;
  if (!model::IsValidBlock(block)) return blocks;
  model::ConstWords record = model::BlockSecondRecordAtUnchecked(block);
  const std::uint8_t* end = model::ListTableEnd(record);
  const int n = model::SecondRecordCount(model::BoundedWord(record, end));
  for (int i = 1; i <= n && model::CanRead(record, end, i + 1); ++i) blocks.push_back(model::WordAt(record, i) & kBlockNumberBits);
  return blocks;
}

bool Lists(int block, int other) {
  const std::vector<int> listed = IncompatibleBlocksOf(block);
  return std::find(listed.begin(), listed.end(), other) != listed.end();
}

void SetSecondRecordFlag(int block, int flag, bool on) {
  if (!model::IsValidBlock(block)) return;
  model::Words record = model::BlockSecondRecordAtUnchecked(block);
  if (!model::CanRead(record, model::ListTableEnd(record), 1)) return;
  const int word = model::WordAt(record, 0);
  model::SetWordAt(record, 0, on ? word | flag : word & ~flag);
}

// The block with the blocks incompatible with it that form a group of
// blocks all incompatible with each other, no larger than the days of the
// week; empty when the blocks around it form no such group.
std::vector<int> IncompatibilityGroup(int block) {
  std::vector<int> group = {block};
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (int other : IncompatibleBlocksOf(group[i])) {
      if (std::find(group.begin(), group.end(), other) != group.end()) continue;
      const bool listedByAll = std::all_of(group.begin(), group.end(), [other](int member) { return Lists(member, other); });
      if (!listedByAll || static_cast<int>(group.size()) >= model::DayCount()) return {};
      group.push_back(other);
    }
  }
  return group;
}

void ClearIncompatibleGroupRMark(int block) {
  if (IncompatibilityGroup(block).empty()) return;
  SetSecondRecordFlag(block, model::kBlockMarkR, false);
  for (int other : IncompatibleBlocksOf(block)) SetSecondRecordFlag(other, model::kBlockMarkR, false);
}

// Takes the other block's word out of the block's second record; the later
// records move back.
void RemoveSecondRecordWord(int block, int other) {
  const std::vector<int> listed = IncompatibleBlocksOf(block);
  const auto it = std::find(listed.begin(), listed.end(), other);
  if (it == listed.end()) return;
  const model::ListOffsetTables& t = model::OffsetTables();
  const int capacity = model::TableCapacity(model::kBlockSecondTable);
  const int used = std::min(model::OffsetOf(t.blockSeconds, model::BlockCount() + 1), capacity);
  const int at = model::OffsetOf(t.blockSeconds, block) + model::kWordBytes * static_cast<int>(1 + (it - listed.begin()));
  std::uint8_t* data = model::TableData(model::kBlockSecondTable);
  std::memmove(data + at, data + at + model::kWordBytes, static_cast<std::size_t>(used - at - model::kWordBytes));
  std::memset(data + used - model::kWordBytes, 0, model::kWordBytes);
  model::Words record = model::BlockSecondRecordAtUnchecked(block);
  model::SetWordAt(record, 0, model::WordAt(record, 0) - 1);
  model::BuildBlockOffsets();
}

// Closes the bytes [from, to) of a table whose first `used` bytes are in use.
void CloseBlockTableGap(int slot, int from, int to, int used) {
  used = std::min(used, model::TableCapacity(slot));
  to = std::clamp(to, 0, used);
  from = std::clamp(from, 0, to);
  std::uint8_t* data = model::TableData(slot);
  std::memmove(data + from, data + to, static_cast<std::size_t>(used - to));
  std::memset(data + used - (to - from), 0, static_cast<std::size_t>(to - from));
}

// The saved block selection loses a deleted cursor block; its criteria and
// the parked selection's follow the renumbering.
void AdjustStoredBlockSelections(int block) {
  const auto saved = model::HeaderSelectionState(model::kBlockSelection2Offset);
  const int cursor = model::SelectionCursor(saved.data());
  if (cursor > block) model::SetSelectionCursor(saved.data(), cursor - 1);
  if (cursor == block) model::SetSelectionCursor(saved.data(), 0);
  for (int offset : {model::kBlockSelectionOffset, model::kBlockSelection2Offset}) {
    model::AdjustNumberCriteria(model::HeaderSelectionState(offset).data(), block, model::kNumberListBlocks, false);
  }
}

}  // namespace

void RenumberBlockReferences(int block, int delta) {
  for (int b = 1; b <= model::BlockCount(); ++b) {
    if (delta != -1 && b == block) continue;
    model::Words record = model::BlockSecondRecordAtUnchecked(b);
    const std::uint8_t* end = model::ListTableEnd(record);
    const int n = model::SecondRecordCount(model::BoundedWord(record, end));
    for (int i = 1; i <= n && model::CanRead(record, end, i + 1); ++i) {
      const int word = model::WordAt(record, i);
      if ((word & kBlockNumberBits) >= block) {
        model::SetWordAt(record, i, (word & ~kBlockNumberBits) | (((word & kBlockNumberBits) + delta) & kBlockNumberBits));
      }
    }
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

void RemoveIncompatibleBlocks(int a, int b) {
  if (!Lists(a, b)) return;
  ClearIncompatibleGroupRMark(a);
  ClearIncompatibleGroupRMark(b);
  for (int block : {a, b}) SetSecondRecordFlag(block, model::kBlockMarkM, true);
  RemoveSecondRecordWord(std::max(a, b), std::min(a, b));
  RemoveSecondRecordWord(std::min(a, b), std::max(a, b));
}

bool DeleteBlock(int block) {
  if (!model::IsValidBlock(block)) return true;
  if (model::BuildBlockOffsets() == nullptr) return false;
  for (int other : IncompatibleBlocksOf(block)) RemoveIncompatibleBlocks(block, other);
  const model::ListOffsetTables& t = model::OffsetTables();
  const int count = model::BlockCount();
  CloseBlockTableGap(model::kBlockTable, model::OffsetOf(t.blockRecords, block), model::OffsetOf(t.blockRecords, block + 1),
                     model::OffsetOf(t.blockRecords, count + 1) + model::kWordBytes);
  CloseBlockTableGap(model::kBlockSecondTable, model::OffsetOf(t.blockSeconds, block),
                     model::OffsetOf(t.blockSeconds, block + 1), model::OffsetOf(t.blockSeconds, count + 1));
  model::SetElementCount(model::kCountBlocks, count - 1);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  if (model::BuildBlockOffsets() == nullptr) return false;
  RenumberBlockReferences(block, -1);
  AdjustStoredBlockSelections(block);
  AdjustBlockSelectionHistory(block, 0);
  if (model::CheckErrorRecord() == block) model::SetCheckErrorRecords(0, model::CheckErrorOtherRecord());
  if (model::CheckErrorOtherRecord() == block) model::SetCheckErrorRecords(model::CheckErrorRecord(), 0);
  model::RenumberGeneratingBlocks(block, -1);
  model::RenumberTeacherClassBlocks(block);
  return true;
}

bool HoldBlockSelectionHistory() {
  if (!files::ReadBlockSelectionHistory()) return false;
  AdjustBlockSelectionHistory(0, -1);
  return true;
}

void ReleaseBlockSelectionHistory() { files::WriteBlockSelectionHistory(); }

}  // namespace blocks
