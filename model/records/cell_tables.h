#pragma once
// The four tables that hold one byte per cell of the week (cell = day x
// periods per day + period): the cell choice marks of the model header and
// the band cells and the two cell-set tables of the parameter block. They
// follow the periods per day when that number changes.
#include <array>
#include <cstdint>

namespace model {

// Byte offsets of the four tables: in the model header, then three in the
// parameter block.
constexpr int kCellTableBytes = 256;
constexpr int kBandCellsOffset = 8810;
constexpr std::array<int, 3> kParameterCellTableOffsets = {kBandCellsOffset, 9690, 9946};

// Re-lays the four tables after the periods per day (word 1) changed from
// oldPeriods at `position` of each day: periods inserted open zeroed cells
// at that position of every day, periods removed drop the cells after it.
// Call it before the day tables are rebuilt.
void ResizeCellTables(int position, int oldPeriods);

// The mixed-classes summary's cells (a working table, not stored): bit 6
// marks its green cells, bit 7 its blue cells.
constexpr std::uint8_t kMixedGreenCell = 0x40;
constexpr std::uint8_t kMixedBlueCell = 0x80;
std::array<std::uint8_t, kCellTableBytes>& MixedClassesCellTable();

}  // namespace model
