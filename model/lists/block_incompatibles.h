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

// The R mark set or cleared on the block and on every block it lists; false,
// with nothing changed, when its incompatibility group is unfit for the mark.
bool SetIncompatibleGroupRFlag(int block, bool on);
// Blocks a and b become incompatible: the R mark leaves both groups, both
// are marked changed after generation and each number enters the other's
// list before the first greater one (bit 15 of a listed word is kept and
// ignored when numbers are compared). 1 done; 0 nothing done (the same
// block, a pair listed already, or a list at 255 blocks, after "Demasiadas
// incompatibilidades"); -1 when memory ran out (after its message).
int AddIncompatibleBlocks(int a, int b);
// Blocks a and b stop being incompatible: the R mark leaves both groups,
// both are marked changed after generation and each leaves the other's
// list. Nothing when b is not in a's list.
void RemoveIncompatibleBlocks(int a, int b);

}  // namespace model
