#pragma once
// The days on which a unit may stand, from the units related to its chain:
// incompatible classes (not on the same day) with the distance the unit's
// groups ask between them, day relations (same day, close days, between
// related days), the day pattern of the subject and its staggering limits.
#include <array>
#include <cstdint>

namespace generator {

// DayDistributionCodes: clears the eight day codes and fills them (0x40 a
// day closed, 0x10 allowed only as a variant, the relation code 0x01 a day a
// relation forbids or an incompatible unit with other entries shares); ORs
// 0x40 (or 0x10 / 0x01 for the staggering) into the cell codes of the cells
// too near an incompatible class or past a staggering limit. `options` are
// the evaluation's (0x01, 0x02 and 0x08 belong to the change search).
void DayDistributionCodes(int unit, std::array<std::uint8_t, 8>& dayCodes, std::uint8_t* cellCodes, int chainOthers,
                          int options);
// Whether every unit of the unit's chain is marked as moved in the current
// change search.
bool AreAllChainUnitsMoved(int unit);
// RelatedDayRange: the first and last day of the placed units related to
// the unit's chain by day relations (8 and -1 when none).
void RelatedDayRange(int unit, int& first, int& last);
// DaysBetweenRelated: for each day relation of the chain to a placed unit
// at day d, the days before the latest related day before d or after the
// earliest after d get 0x40, those two days are set to 1.
void DaysBetweenRelated(int unit, std::array<std::uint8_t, 8>& dayCodes);

}  // namespace generator
