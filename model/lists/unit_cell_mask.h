#pragma once
// The cells of the week where the elements of a unit have marks.
#include <cstdint>
#include <vector>

namespace model {

// 256 bytes, one per cell: not 0 where the unit's subject, one of its
// groups, rooms or teachers has a mark in its availability grid (bytes 252
// and 253 hold the counts of the marking).
std::vector<std::uint8_t> CombineUnitElementCells(int unit);

}  // namespace model
