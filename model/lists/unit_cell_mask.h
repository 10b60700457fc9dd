#pragma once
// The cells of the week where the elements of a unit, or of a block, have
// marks.
#include <cstdint>
#include <vector>

namespace model {

// 256 bytes, one per cell (day * periods + period): not 0 where the unit's
// subject, one of its groups, rooms or teachers has a mark in its
// availability grid (bytes 252 and 253 hold the counts of the marking).
// An invalid unit number marks nothing.
std::vector<std::uint8_t> CombineUnitElementCells(int unit);
// The same over the entries of a block, and of any unit-like entry list.
std::vector<std::uint8_t> CombineBlockElementCells(int block);
std::vector<std::uint8_t> CombineEntryListElementCells(const std::uint8_t* entries);

}  // namespace model
