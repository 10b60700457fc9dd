#pragma once
// TantoPorCientoCasillas ("Posibilidades con preferencias actuales"): per
// cell of the week the possibilities of the units of the ordinary groups and
// the balance of free groups and available teachers, and the cells to be
// placed first (bit 2 of the model header's cell table).
#include <cstdint>

#include "platform/types.h"

namespace setup {

// Bit 2 of a cell byte: the cell is to be placed first.
constexpr std::uint8_t kPlaceFirstCell = 0x04;

// Over a working timetable built with its placement tables: 1 for
// "Aceptar", -1 for "Cancelar" (the cell table as it was), 0 when memory was
// short.
int RunCellPossibilitiesDialog(platform::WindowHandle owner);
// The "Resultados" command: builds the working timetable, runs the dialog
// and frees the tables again.
void CellPossibilitiesCommand(platform::WindowHandle owner);

}  // namespace setup
