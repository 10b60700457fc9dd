#pragma once
// The alternate-day pattern of a unit's subject (UnitChainFlags bits 0-1:
// 1 alternate, 3 alternate with the week's last day next to its first): the
// days the classes already placed leave it.
#include <array>
#include <cstdint>

namespace generator {

// AlternateDayCodes: 64 on the days holding a unit incompatible with the
// unit's chain, 0x10 on the days the alternate pattern forbids. Nothing is
// marked when the unit has no alternate pattern (or none that applies at the
// run's level), when an incompatible unit is not placed, or when none, or
// four or more, of the days are used.
void AlternateDayCodes(int unit, std::array<std::uint8_t, 8>& days);

}  // namespace generator
