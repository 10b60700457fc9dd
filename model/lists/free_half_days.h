#pragma once
// Which halves of the day hold free cells for an element or for the
// classes of a list: a cell mask of what is not free, looked at over the
// morning and the afternoon periods of every day.
#include <cstdint>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kHalfDayCellMaskSize = 254;

// Whether the mask has a free (0) cell in the periods from..to of any day
// (the periods that do not exist left out).
bool HasFreeCellInRange(const std::uint8_t* mask, int from, int to);

constexpr int kFreeMorning = 1;
constexpr int kFreeAfternoon = 2;
constexpr int kNoFreeHalf = 4;
// kFreeMorning and kFreeAfternoon by the halves with a free cell of the
// element, kNoFreeHalf when neither has one.
int FindFreeHalfDays(int kind, int element);

// The shifts in which the classes of a unit or block record (its first
// entry at `entries`) may go, by the availability of their subjects and
// groups: 0 mornings only, 1 afternoons only, 2 both, kNoFreeShift for
// neither. kNoFreeCellLeft is added when their rooms and teachers leave no
// free cell in the week. `dayMask` receives bit d for a free morning on
// day d and bit 8 + d for a free afternoon.
constexpr int kNoFreeShift = 3;
constexpr int kNoFreeCellLeft = 0x100;
int UnitShiftDaysAvailability(ConstWords entries, int& dayMask);

}  // namespace model
