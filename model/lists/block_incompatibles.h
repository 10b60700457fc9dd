#pragma once
// The second record of a block: the blocks it is incompatible with (the
// numbers after the count word) and the flags of its first word.
#include <vector>

namespace model {

// The numbers (without bit 15) in the block's second record; empty for a
// block out of range.
std::vector<int> IncompatibleBlocksOf(int block);
// Sets or clears flag bits of the first word of the block's second record;
// nothing for a block out of range or without its second record.
void SetBlockSecondRecordFlag(int block, int flag, bool on);
// Replaces the incompatible blocks of the block's second record by the
// given numbers (kept as given; the caller sorts them), keeping the flags of
// its first word. False, with nothing changed, for a block out of range, more
// than 255 numbers or when memory runs out (after "No hay memoria").
bool SetIncompatibleBlocksOf(int block, const std::vector<int>& blocks);

}  // namespace model
