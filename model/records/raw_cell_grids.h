#pragma once
// Cell writes of the mark and count grids without the no-class test, for the
// code that changes which cells are no-class cells.
#include <cstdint>

namespace model {

// The 2-bit cell (day, period) of an AvailabilityGrid.
void SetGridMarkRaw(std::uint8_t* grid, int day, int period, int value);
// The 4-bit cell (day, period) of a CellCountGrid.
void SetGridCountRaw(std::uint8_t* grid, int day, int period, int value);

}  // namespace model
