/*
 * Answers which block a unit came from by reading the map word at twice the unit's number, and
 * answers the reverse question by scanning the units, since no index from block to units is kept.
 * The scans treat units past the end of the map as having no block. Editing a block sets a mark in
 * its second record, and the list of modified blocks later picks out the marked blocks that still
 * have units. Inserting or deleting a block must renumber the map, or its words would point at the
 * wrong blocks.
 */
#include "model/lists/generating_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/lists/block_incompatibles.h"
#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace model {
namespace {

constexpr int kStrUnitsFromBlocks = 352;
constexpr int kStrChangedBlocksMarked = 5312;

}  // namespace

int GeneratingBlockOf(int unit) {
  const std::vector<std::uint8_t>& map = Model().generatingBlockMap;
  // Unit 3 occupies bytes 6 and 7, so the map must hold at least 8 bytes.
  if (unit < 1 || 2 * static_cast<std::size_t>(unit) + 2 > map.size()) return 0;
  return services::ReadU16(map.data() + 2 * unit);
}

int BlockHasGeneratedUnitIn(int block, int firstUnit, int lastUnit) {
  const int last = std::min(lastUnit, UnitCount());
  for (int unit = std::max(firstUnit, 1); unit <= last; ++unit) {
    if (GeneratingBlockOf(unit) == block) return 1;
  }
  // No unit in the range belongs to the block. With a first unit of 0 the whole list is searched
  // again: a unit of the block outside the range gives 0, and none anywhere gives 1.
  if (firstUnit != 0) return 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (GeneratingBlockOf(unit) == block) return 0;
  }
  return 1;
}

int FindBlockWithoutUnits() {
  if ((services::ShellState().programFlags & services::kStateOlderFile) != 0) return 0;
  for (int block = 1; block <= BlockCount(); ++block) {
    if (BlockHasGeneratedUnitIn(block, 1, UnitCount()) == 0) return block;
  }
  return 0;
}

void RenumberGeneratingBlocks(int block, int direction) {
  std::vector<std::uint8_t>& map = Model().generatingBlockMap;
  for (int unit = 1; unit <= UnitCount() && 2 * static_cast<std::size_t>(unit) + 2 <= map.size(); ++unit) {
    std::uint8_t* at = map.data() + 2 * unit;
    const int c = services::ReadU16(at);
    // Units without a block hold 0 and stay so, as block numbers start at 1.
    if (c < block) continue;
    // With block 4 deleted, the words 3, 4 and 5 become 3, 0 and 4; with a block inserted at 4
    // they become 3, 5 and 6.
    services::WriteU16(at, direction >= 1 ? c + 1 : (c == block ? 0 : c - 1));
  }
}

int BlockHasGeneratedUnits(int block) { return BlockHasGeneratedUnitIn(block, 1, UnitCount()); }

void MarkBlockChangedAfterGeneration(int block) {
  MarkDataModified();
  // ModifiedBlocksWithUnits looks for this mark.
  SetBlockSecondRecordFlag(block, kBlockMarkM, true);
}

std::vector<int> ModifiedBlocksWithUnits() {
  std::vector<int> blocks;
  if (BlockCount() < 1 || BuildBlockOffsets() == nullptr) return blocks;
  for (int block = 1; block <= BlockCount(); ++block) {
    if ((WordAt(BlockSecondRecordAt(block), 0) & kBlockMarkM) != 0 && BlockHasGeneratedUnits(block) != 0) blocks.push_back(block);
  }
  return blocks;
}

// Stops at the first block that has units, so the notice appears at most once per call; a `show`
// other than 1 only asks the question.
int AnyBlockHasGeneratedUnits(int show) {
  if (UnitCount() < 1) return 0;
  for (int block = 1; block <= BlockCount(); ++block) {
    if (BlockHasGeneratedUnits(block) == 0) continue;
    if (show == 1) {
      services::ShowNoticeText(services::LoadResString(kStrUnitsFromBlocks) + "\n" +
                               services::LoadResString(kStrChangedBlocksMarked));
    }
    return 1;
  }
  return 0;
}

}  // namespace model
