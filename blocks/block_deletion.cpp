#include "blocks/block_deletion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "blocks/block_checks.h"
#include "blocks/window/blocks_window.h"
#include "files/selection_buffers.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/block_records.h"
#include "model/lists/entry_walk.h"
#include "model/lists/offset_tables.h"
#include "model/model.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"

namespace blocks {
namespace {

// Takes the other block's word out of the block's second record; the later
// records move back.
void RemoveSecondRecordWord(int block, int other) {
  const std::vector<int> listed = model::IncompatibleBlocksOf(block);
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

}  // namespace

void RemoveIncompatibleBlocks(int a, int b) {
  if (model::BlockSecondRecordContains(a, b) == 0) return;
  SetIncompatibleGroupRMark(a, 0, false);
  SetIncompatibleGroupRMark(b, 0, false);
  for (int block : {a, b}) model::SetBlockSecondRecordFlag(block, model::kBlockMarkM, true);
  RemoveSecondRecordWord(std::max(a, b), std::min(a, b));
  RemoveSecondRecordWord(std::min(a, b), std::max(a, b));
}

bool AddIncompatibleBlocks(int a, int b) {
  for (auto [block, other] : {std::pair{a, b}, std::pair{b, a}}) {
    std::vector<int> listed = model::IncompatibleBlocksOf(block);
    const auto at = std::lower_bound(listed.begin(), listed.end(), other);
    if (at != listed.end() && *at == other) continue;
    listed.insert(at, other);
    if (!model::SetIncompatibleBlocksOf(block, listed)) return false;
  }
  return true;
}

bool DeleteBlock(int block) {
  if (!model::IsValidBlock(block)) return true;
  if (model::BuildBlockOffsets() == nullptr) return false;
  for (int other : model::IncompatibleBlocksOf(block)) RemoveIncompatibleBlocks(block, other);
  if (model::RemoveBlockRecord(block) == 0) return false;
  RenumberBlocksEverywhere(block, -1);
  return true;
}

bool InsertBlock(int at, std::span<const int> record) {
  if (model::InsertBlockRecord(at, record) == 0) return false;
  RenumberBlocksEverywhere(at, 1);
  return true;
}

void RenumberBlocksEverywhere(int block, int delta) {
  AdjustBlockSelectionHistory(block, delta < 0 ? 0 : 1);
  int& pending = BlocksWindow().pairBlock;
  if (pending == kSideListPairBlock || pending < block) return;
  pending = delta > 0 ? pending + 1 : (pending == block ? 0 : pending - 1);
}

bool HoldBlockSelectionHistory() {
  if (!files::ReadBlockSelectionHistory()) return false;
  AdjustBlockSelectionHistory(0, -1);
  return true;
}

void ReleaseBlockSelectionHistory() { files::WriteBlockSelectionHistory(); }

}  // namespace blocks
