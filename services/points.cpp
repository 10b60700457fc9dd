/*
 * Packs points into 32 bits, x in the low word and y in the high, and maps such points to grid
 * cells packed the same way, column low and row high.
 */
#include "services/points.h"

namespace services {

std::uint32_t PackPoint(int x, int y) {
  return (static_cast<std::uint32_t>(x) & 0xFFFF) | ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16);
}

platform::Point UnpackPoint(std::uint32_t packed) {
  // The 16-bit casts restore negative coordinates.
  return {static_cast<std::int16_t>(packed & 0xFFFF), static_cast<std::int16_t>(packed >> 16)};
}

platform::Point RectCentre(const platform::Rect& rect) {
  // The shift rounds down, also below zero: edges -3 and 0 give -2.
  return {(rect.left + rect.right) >> 1, (rect.top + rect.bottom) >> 1};
}

bool IsRectNonZero(const platform::Rect& rect) {
  return rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
}

GridGeometry& CurrentGridGeometry() { return ShellState().gridGeometry; }

std::uint32_t GridCellAtPoint(std::uint32_t packed, int columns, int rows) {
  return GridCellAtPointIn(packed, columns, rows, CurrentGridGeometry());
}

std::uint32_t GridCellAtPointIn(std::uint32_t packed, int columns, int rows,
                                const GridGeometry& geometry) {
  // Coordinates as unsigned 16-bit values: a negative one is far outside.
  const int x = static_cast<int>(packed & 0xFFFF);
  const int y = static_cast<int>(packed >> 16);
  // Must precede the division, which would truncate a point slightly left of the grid into column
  // 0.
  if (x < geometry.left || y < geometry.top) return kNoGridCell;
  if (geometry.cellWidth <= 0 || geometry.cellHeight <= 0) return kNoGridCell;
  // With left 10 and cell width 20, x 55 falls in column 2.
  const int column = (x - geometry.left) / geometry.cellWidth;
  const int row = (y - geometry.top) / geometry.cellHeight;
  if (column >= columns || row >= rows) return kNoGridCell;
  return (static_cast<std::uint32_t>(row) << 16) | static_cast<std::uint32_t>(column);
}

}  // namespace services
