#pragma once
// Per-cell marks (AvailabilityGrid, 2 bits) and counts (CellCountGrid, 4 bits).
#include <cstdint>

#include "model/records/grid_layout.h"
#include "model/records/state_sizes.h"

namespace model {

constexpr int kMarkBlank = 0;
constexpr int kMarkQuestion = 1;  // '?'
constexpr int kMarkBang = 2;      // '!'
constexpr int kMarkNo = 3;        // 'N'
constexpr char kMarkCharacters[] = " ?!N";
constexpr int kCellCountGridSize = 168;

// True for a cell the grids hold (7 days of 48 periods).
inline bool IsGridCell(int day, int period) {
  return day >= 0 && day < kMaxDays && period >= 0 && period < kMaxPeriods;
}

// The mark of a cell; 0 outside the grid. Inline: the engine asks it for
// every cell it tries.
inline int GetGridMark(const std::uint8_t* grid, int day, int period) {
  if (!IsGridCell(day, period)) return 0;
  return (grid[kGridDayBytes * day + period / 4] >> (2 * (period % 4))) & 3;
}
// Stores value & 3; on a no-class cell only 'N' is stored.
void SetGridMark(std::uint8_t* grid, int day, int period, int value);
int GetGridCount(const std::uint8_t* grid, int day, int period);
// Stores value & 15; on a no-class cell only 0 is stored.
void SetGridCount(std::uint8_t* grid, int day, int period, int value);
// The CellCountGrid count of a multiple group; 0 for any other group.
int GetGroupCellCount(int group, int day, int period);

// ORs the element's non-blank cells into a 254-byte mask (bytes 252 and 253
// hold the counts); returns the number of cells still 0.
int AddElementToCellMask(std::uint8_t* mask, int index, int kind);

// Geometry of the day-by-period grid that the cell-preferences popup painted
// last; HitTestGridCell works on it.
struct GridHitGeometry {
  int originX = 0;
  int originY = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int columns = 0;  // days
  int rows = 0;
};
void SetGridHitGeometry(const GridHitGeometry& geometry);
// Point packed as x | y << 16; the cell as row << 16 | column, 0xFFFF outside.
int HitTestGridCell(std::uint32_t point);

}  // namespace model
