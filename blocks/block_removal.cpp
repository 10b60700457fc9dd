/*
 * Removes groups, classes or whole blocks from many blocks in one pass. The public functions
 * differ in the blocks they take and in the edit they build; EditBlocksDownward reads each block
 * into words, applies the edit, and writes the result back or deletes the block. Offsets are
 * rebuilt after each deletion, because the remaining blocks are still to be read through them. A
 * failed deletion ends the pass with -1 and undoes nothing.
 */
#include "blocks/block_removal.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "blocks/block_deletion.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window_state.h"
#include "model/model.h"
#include "services/wait_cursor.h"
#include "units/units.h"

namespace blocks {
namespace {

// The masks keep the element number in the low bits of an entry's word and drop the bits above it,
// so that flags do not spoil the comparison.
constexpr int kRemovalSubjectBits = 0xFFF;
constexpr int kRemovalRoomBits = 0xFF;
constexpr int kRemovalTeacherBits = 0x1FF;

using BlockEdit = std::function<bool(units::UnitWords&)>;

// The later blocks' offsets follow the deletion at once, for the blocks
// still to be rewritten.
bool DeleteBlockWithOffsets(int block) { return DeleteBlock(block) && model::BuildBlockOffsets() != nullptr; }

// Duplicates go as well: {3, 7, 3} becomes {7, 3}. A second deletion of 3 would otherwise hit the
// block that had moved down into that number.
std::vector<int> HighestFirst(std::vector<int> blocks) {
  std::sort(blocks.begin(), blocks.end(), std::greater<>());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return blocks;
}

// Applies the edit to each block from the highest number down; a block
// the edit changed is marked changed after generation and counted when it
// has generated units; one left without entries is deleted.
int EditBlocksDownward(std::vector<int> blocks, const BlockEdit& edit) {
  const services::WaitCursor wait;
  int withUnits = 0;
  for (int block : HighestFirst(std::move(blocks))) {
    units::UnitWords words = units::ReadBlockWords(block);
    // A block the edit left alone is neither written, marked nor counted.
    if (!edit(words)) continue;
    // Asked before any deletion, since afterwards the number may name another block.
    withUnits += model::BlockHasGeneratedUnits(block) != 0 ? 1 : 0;
    model::MarkBlockChangedAfterGeneration(block);
    model::MarkDataModified();
    if (words.entries.empty()) {
      if (!DeleteBlockWithOffsets(block)) return -1;
    } else {
      units::WriteBlockWords(block, words);
    }
  }
  return withUnits;
}

BlockEdit GroupRemoval(const std::function<bool(int)>& picked, bool removeClasses) {
  // Captured by value, because the returned edit outlives this call's parameters.
  return [picked, removeClasses](units::UnitWords& words) { return units::RemoveGroupsFromRuns(words, picked, removeClasses); };
}

std::vector<int> AllBlocks() {
  std::vector<int> all(static_cast<std::size_t>(std::max(model::BlockCount(), 0)));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
  return all;
}

}  // namespace

int DeleteBlocks(std::vector<int> blocks) {
  const services::WaitCursor wait;
  int withUnits = 0;
  for (int block : HighestFirst(std::move(blocks))) {
    // Has to come before the deletion, while the number still means this block.
    withUnits += model::BlockHasGeneratedUnits(block) != 0 ? 1 : 0;
    if (!DeleteBlockWithOffsets(block)) return -1;
  }
  return withUnits;
}

int RemoveGroupsFromSelectedBlocks(const std::function<bool(int)>& picked, bool removeClasses) {
  return EditBlocksDownward(ListedBlocks(kListKindBlocks), GroupRemoval(picked, removeClasses));
}

int RemoveGroupFromAllBlocks(int group, bool removeClasses) {
  // The count of blocks with units is dropped here; only failure is passed on.
  return EditBlocksDownward(AllBlocks(), GroupRemoval([group](int g) { return g == group; }, removeClasses)) < 0 ? -1 : 0;
}

int RemoveEntriesFromSelectedBlocks(const std::array<int, 4>& chosen) {
  const auto matches = [chosen](int kind, int value) {
    const int choice = chosen[static_cast<std::size_t>(kind)];
    // With 40 teachers, a choice of 40 or more matches every teacher, while 12 matches only
    // teacher 12. An entry goes only when subject, room and teacher all match.
    return choice >= model::ElementCountOfKind(kind) || choice == value;
  };
  return EditBlocksDownward(ListedBlocks(kListKindBlocks), [matches](units::UnitWords& words) {
    return units::RemoveEntriesFromRuns(words, [&matches](const units::EntryWords& e) {
      return matches(model::kSubjects, e.subject & kRemovalSubjectBits) && matches(model::kRooms, e.room & kRemovalRoomBits) &&
             matches(model::kTeachers, e.teacher & kRemovalTeacherBits);
    });
  });
}

int RemoveFictitiousFromSelectedBlocks() {
  return EditBlocksDownward(ListedBlocks(kListKindBlocks), [](units::UnitWords& words) {
    // A block's subject word keeps its flags when the room goes.
    return units::RemoveChosenFictitious(words, 0);
  });
}

}  // namespace blocks
