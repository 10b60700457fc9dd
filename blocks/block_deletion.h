#pragma once
// Blocks taken out of or put into the data with every reference to them:
// the incompatibilities of the other blocks, the selections that name blocks
// by number, the last record check's error pair, the units' generating
// blocks, the blocks of the teachers' classes, the blocks selection history
// and the blocks window's pending block.
#include <span>

namespace blocks {

// Removes block b and renumbers every reference to the blocks after it;
// nothing for a block number out of range. The offset tables are rebuilt;
// false when that failed (after "No hay memoria").
bool DeleteBlock(int block);
// Puts the block record in as block `at` (1 .. blocks + 1); the blocks from
// there on move up with every reference. False when it could not be added
// (after its message).
bool InsertBlock(int at, std::span<const int> record);
// What lives above the data follows a block deleted (delta -1) or inserted
// (delta 1) at `block`: the selection history and the pending block of a
// two-block operation.
void RenumberBlocksEverywhere(int block, int delta);
// The blocks' selection history, held while blocks are deleted outside the
// blocks window so that it follows the deletions: read from the settings
// file and brought into the data (false after the file's message), then
// written back and let go.
bool HoldBlockSelectionHistory();
void ReleaseBlockSelectionHistory();

}  // namespace blocks
