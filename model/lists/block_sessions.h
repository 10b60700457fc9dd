#pragma once
// The sessions of a block counted by length: the block hours over every
// entry, as the classes text of an element counts them.
#include <array>
#include <cstdint>

namespace model {

// The block hours of the block over every entry: the common lessons (the
// longest segment in each) and each segment's own lessons added up. With
// counters, every non-empty lesson adds 1 to the slot of its length (1..6,
// slot 7 for 7 or more); slot 0 stays untouched. 0 for a block that does
// not exist.
int SumBlockSessionsMatching(int block, std::array<std::uint8_t, 8>* counters);

}  // namespace model
