/*
 * Writes one packed cell; the caller keeps day and period in range.
 */
#include "model/records/raw_cell_grids.h"

#include "services/byte_fields.h"

namespace model {

void SetGridMarkRaw(std::uint8_t* grid, int day, int period, int value) {
  // Day 1, period 5 is byte 13, bit offset 2.
  services::WriteBits(grid + 12 * day + period / 4, 2 * (period % 4), 2, value);
}

void SetGridCountRaw(std::uint8_t* grid, int day, int period, int value) {
  services::WriteBits(grid + 24 * day + period / 2, 4 * (period % 2), 4, value);
}

}  // namespace model
