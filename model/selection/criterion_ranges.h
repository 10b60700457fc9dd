#pragma once
// How the value of each unit criterion code is laid out, as far as its
// stepping and the check of a stored value need: a yes/no value, a count
// from 0 (or 1) to a top, or a layout of its own.
#include <cstdint>

namespace model {

enum class CriterionValueShape {
  kYesNo,   // 0 or 1
  kRange,   // 0 (or 1) .. CriterionRangeTop
  kOwn,     // elements, cells, periods, unit numbers, packed pairs ...
};
CriterionValueShape CriterionShape(int code);
// The top of a range code under the current data (units, periods).
int CriterionRangeTop(int code);
// The range codes that start at 1.
bool RangeStartsAtOne(int code);

// Comparison bits of the counted codes (8, 28, 62).
constexpr std::uint32_t kCompareBits = 0x30000;
constexpr int kNotPlacedValue = 254;

}  // namespace model
