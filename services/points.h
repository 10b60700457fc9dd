#pragma once
// Points packed into one 32-bit word (x low, y high, as mouse messages carry
// them), rectangle helpers and the grid cell under the mouse.
#include <cstdint>

#include "services/shell_state.h"
#include "platform/types.h"

namespace services {

constexpr std::uint32_t kNoGridCell = 0xFFFF;

std::uint32_t PackPoint(int x, int y);
platform::Point UnpackPoint(std::uint32_t packed);
platform::Point RectCentre(const platform::Rect& rect);
bool IsRectNonZero(const platform::Rect& rect);

// The grid last painted; the painters of grids set it.
GridGeometry& CurrentGridGeometry();

// (row << 16) | column of the cell under the point, or kNoGridCell when the
// point lies before the first cell or beyond the last column or row.
std::uint32_t GridCellAtPoint(std::uint32_t packed, int columns, int rows);
std::uint32_t GridCellAtPointIn(std::uint32_t packed, int columns, int rows,
                                const GridGeometry& geometry);

}  // namespace services
