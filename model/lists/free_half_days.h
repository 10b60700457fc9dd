#pragma once
// Which halves of the day hold free cells for an element or for the
// classes of a list: a cell mask of what is not free, looked at over the
// morning and the afternoon periods of every day.
#include <cstdint>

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

}  // namespace model
