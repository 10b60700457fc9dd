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

}  // namespace model
