#pragma once
// The cells a change search has promised to the units it moved: the
// evaluation of another unit must not offer them.
#include <cstdint>

namespace generator {

// ReservedCellCodes: while a change search runs (depth 1 and deeper), ORs
// 0x80 into the code of every start cell of the unit's chain from which a
// unit of its chain would meet, at the same period, a planned unit of the
// search (at its planned cell, its chain laid out along the next free
// periods) that needs one of its rooms, teachers or groups; a shared
// multiple group or room only when it would overflow.
void ReservedCellCodes(int unit, std::uint8_t* codes);

}  // namespace generator
