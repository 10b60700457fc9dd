#pragma once
// Blocks taken out of the data with every reference to them: the
// incompatibilities of the other blocks, the selections that name blocks by
// number, the last record check's error pair, the units' generating blocks
// and the blocks of the teachers' classes.

namespace blocks {

// Removes block b and renumbers every reference to the blocks after it;
// nothing for a block number out of range. The offset tables are rebuilt;
// false when that failed (after "No hay memoria").
bool DeleteBlock(int block);
// Adds delta to every incompatible-block number at or above `block` in the
// second records of all blocks; with a delta other than -1 the block's own
// record is skipped.
void RenumberBlockReferences(int block, int delta);
// Blocks a and b stop being incompatible: the R mark leaves the
// incompatibility groups of both, both are marked changed after generation
// and each leaves the other's list. Nothing when b is not in a's list.
void RemoveIncompatibleBlocks(int a, int b);

// The blocks' selection history, held while blocks are deleted outside the
// blocks window so that it follows the deletions: read from the settings
// file and brought into the data (false after the file's message), then
// written back and let go.
bool HoldBlockSelectionHistory();
void ReleaseBlockSelectionHistory();

}  // namespace blocks
