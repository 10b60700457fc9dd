/*
 * Reads a shift's first and last period from a table of pairs and counts its periods by weight.
 */
#include "generator/shift_periods.h"

#include "model/model.h"

namespace generator {

ShiftBounds ShiftBoundsOf(int shift) {
  const auto& ranges = model::DayTables().dayHalfRanges;
  return {ranges[2 * shift], ranges[2 * shift + 1]};
}

int ShiftCountedPeriods(int shift) {
  const ShiftBounds bounds = ShiftBoundsOf(shift);
  int counted = 0;
  for (int p = bounds.first; p <= bounds.last; ++p) {
    // Both bounds are included: periods 0 to 4 with one flagged count 6.
    counted += (model::Parameters()[model::kPeriodValuesOffset + p] & 0x80) ? 2 : 1;
  }
  return counted;
}

}  // namespace generator
