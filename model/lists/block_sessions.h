#pragma once
// The sessions of a block counted by length: the block hours of the whole
// block, as the classes text of an element counts them, or of the part of
// it that meets a selection criterion, as the block selection measures it.
#include <array>
#include <cstdint>

namespace model {

// The block hours of the part of the block that meets the criterion (code
// 255: every entry): the common lessons (the longest matching class in
// each) and each matching class's own lessons added up. With counters,
// every counted lesson adds 1 to the slot of its length (1..6, slot 7 for
// 7 or more; slot 0 stays untouched). When an entry is linked by S or W
// (and the code is neither 8, 20 nor 255) the hours are counted one by one
// instead, each hour whose classes hold a matching entry, and the counters
// stay as they are. 0 for a block that does not exist.
int SumBlockSessionsMatching(int block, int code, std::uint32_t value, std::array<std::uint8_t, 8>* counters);
constexpr int kEveryBlockEntry = 255;

}  // namespace model
