/*
 * Packs a mark or a count for each cell of the week into a few bits of a record and reads it back
 * by day and period. Reads outside the grid give 0 and writes there are dropped. The cell mask
 * unpacks marks to one byte per cell, so several elements can be added to one mask in turn. The
 * hit test is separate: it relies on the geometry stored last in the model state.
 */
#include "model/records/cell_grids.h"

#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/grid_layout.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kMaskCountByte = 252;
constexpr int kMaskFreeByte = 253;

}  // namespace

void SetGridMark(std::uint8_t* grid, int day, int period, int value) {
  if (!IsGridCell(day, period)) return;
  value &= 3;
  // A no-class cell can still be cleared of other marks by writing 'N', but cannot become blank.
  if (IsNoClassCell(day, period) && value != kMarkNo) return;
  services::WriteBits(grid + kGridDayBytes * day + period / 4, 2 * (period % 4), 2, value);
}

int GetGridCount(const std::uint8_t* grid, int day, int period) {
  if (!IsGridCell(day, period)) return 0;
  // Two periods share a byte, the even one in the low half: byte 0x5A gives 10 for period 0 and 5
  // for period 1.
  return (grid[kCountDayBytes * day + period / 2] >> (4 * (period & 1))) & 15;
}

void SetGridCount(std::uint8_t* grid, int day, int period, int value) {
  if (!IsGridCell(day, period)) return;
  value &= 15;
  if (IsNoClassCell(day, period) && value != 0) return;
  services::WriteBits(grid + kCountDayBytes * day + period / 2, 4 * (period & 1), 4, value);
}

int GetGroupCellCount(int group, int day, int period) {
  const int extra = ExtraRecordOfMultipleGroup(kGroups, group);
  if (extra < 0) return 0;
  return GetGridCount(GroupRecord(extra), day, period);
}

int AddElementToCellMask(std::uint8_t* mask, int index, int kind) {
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, index));
  const int periods = PeriodsPerDay();
  int marked = 0;
  int free = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      // Bytes 252 and 253 hold the counts, so later cells must not be written.
      if (cell >= kMaskCountByte) continue;
      if (GetGridMark(grid, d, p) != kMarkBlank) {
        mask[cell] = 1;
        ++marked;
      }
      // Tests the mask, not the grid, so cells marked by earlier elements are not free either.
      if (mask[cell] == 0) ++free;
    }
  }
  const int total = mask[kMaskCountByte] + marked;
  mask[kMaskCountByte] = static_cast<std::uint8_t>(total > 255 ? 255 : total);
  mask[kMaskFreeByte] = static_cast<std::uint8_t>(free);
  return free;
}

void SetGridHitGeometry(const GridHitGeometry& geometry) { Model().gridHit = geometry; }

int HitTestGridCell(std::uint32_t point) {
  const GridHitGeometry& g = Model().gridHit;
  // The cast keeps the sign of coordinates left of or above the window: 0xFFFF is -1.
  const int x = static_cast<std::int16_t>(point & 0xFFFF);
  const int y = static_cast<std::int16_t>(point >> 16);
  if (g.cellWidth <= 0 || g.cellHeight <= 0 || x < g.originX || y < g.originY) return 0xFFFF;
  const int column = (x - g.originX) / g.cellWidth;
  const int row = (y - g.originY) / g.cellHeight;
  if (column >= g.columns || row >= g.rows) return 0xFFFF;
  return row << 16 | column;
}

}  // namespace model
