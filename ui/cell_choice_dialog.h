#pragma once
// ElijaPrefMixtas and ElijaCasillas: cells of the week marked on a grid,
// the cells where mixed classes are avoided (kept in the model header's cell
// table) or a set of cells for a unit criterion.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace ui {

constexpr int kMixedClassCells = 0;  // ElijaPrefMixtas
constexpr int kChosenCells = 1;      // ElijaCasillas

// Bit 1 of a cell byte: the cell is marked.
constexpr std::uint8_t kMarkedCell = 0x02;

// Mode 0 edits the saved marks (cancelling after changes asks
// "¿Abandonar los cambios?"); mode 1 starts with no cell marked, hands the
// marks to ChosenCellsBuffer() and leaves the saved ones as they were.
// Returns the number of marked cells, or -1 for "Cancelar".
int RunCellChoiceDialog(platform::WindowHandle owner, int mode);
// The cells chosen by the last ElijaCasillas, a byte per cell.
const std::array<std::uint8_t, 256>& ChosenCellsBuffer();

}  // namespace ui
