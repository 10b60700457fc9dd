#pragma once
// "CaNSi": the two pairs of cell sets of a teacher (bytes 192 and 193, sets
// in bits 0-2 and 3-5) that must not both hold a class of the teacher; a pair
// of two equal sets asks nothing.
namespace generator {

constexpr int kSetPairDefined = 0x80;

// CountNonSimultaneousSetPairs: the pairs whose two cell sets both hold a
// class of the teacher (bits 0-1), with bit 7 set when a pair of two
// different sets is defined.
int CountNonSimultaneousSetPairs(int teacher);

}  // namespace generator
