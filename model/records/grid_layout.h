#pragma once
// The layout of an element's cell grids: the bytes of a day in the mark grid
// and in the count grid, and the size of a cell mask.
namespace model {

constexpr int kGridDayBytes = 12;
constexpr int kCountDayBytes = 24;
constexpr int kCellMaskSize = 254;

}  // namespace model
