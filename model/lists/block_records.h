#pragma once
// Blocks put into or taken out of the list at a given number, with every
// reference to a block by number in the data kept on the same block: the
// incompatibilities of the other blocks, the units' generating blocks, the
// blocks of the teachers' classes, the block selections parked and saved in
// the model's header, and the last record check's error pair.
#include <span>

namespace model {

// Puts the block record (header word, entries each ending in 0xFFFF, and
// the 0xFFFF that ends the record) in as block `at` (1 .. blocks + 1) with
// an empty second record; blocks from `at` on move up by one. 1 when done;
// 0 for a number out of range, after "Demasiados bloques" or when memory
// runs out (nothing changed then).
int InsertBlockRecord(int at, std::span<const int> record);
// Takes block `block` out with its second record; the later blocks move
// down. References to the block itself become 0 (none). 1 when done (also
// for a number out of range, which changes nothing); 0 when the offset
// tables could not be rebuilt.
int RemoveBlockRecord(int block);
// Adds delta to every incompatible-block number at or above `block` in the
// second records of all blocks; with a delta other than -1 the block's own
// record is skipped.
void RenumberBlockReferences(int block, int delta);

}  // namespace model
