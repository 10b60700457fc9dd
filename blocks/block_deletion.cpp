/*
 * Takes block records out of the data or puts them in, and shifts the block numbers held above the
 * data only once the record change has succeeded.
 */
#include "blocks/block_deletion.h"

#include <span>

#include "blocks/window/blocks_window.h"
#include "files/selection_buffers.h"
#include "model/lists/block_incompatibles.h"
#include "model/lists/block_records.h"
#include "model/model.h"

namespace blocks {

bool DeleteBlock(int block) {
  if (!model::IsValidBlock(block)) return true;
  if (model::BuildBlockOffsets() == nullptr) return false;
  // Done while the block still has its number; after the removal that number can belong to the
  // next block.
  for (int other : model::IncompatibleBlocksOf(block)) model::RemoveIncompatibleBlocks(block, other);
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
  // When block 5 is deleted, a pending 7 becomes 6 and a pending 5 becomes 0; a lower number has
  // already returned unchanged.
  pending = delta > 0 ? pending + 1 : (pending == block ? 0 : pending - 1);
}

bool HoldBlockSelectionHistory() {
  if (!files::ReadBlockSelectionHistory()) return false;
  AdjustBlockSelectionHistory(0, -1);
  return true;
}

void ReleaseBlockSelectionHistory() { files::WriteBlockSelectionHistory(); }

}  // namespace blocks
