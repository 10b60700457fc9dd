#pragma once
// "Elija día-hora": the cell at which a unit is placed, or no cell, chosen
// on a grid of the week shaded where the unit's elements have marks, with
// the fix code to give and whether the whole selection takes the cell.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace setup {

// The result for no cell, and the bit added when the selection of units
// takes the cell.
constexpr int kNoCellChosen = 254;
constexpr int kCellToSelection = 0x10000;
// The parameter's bit that hides the fix controls.
constexpr int kHideFixControls = 0x100;

// The fix code to give with the chosen cell, shared with the units window:
// 0 none, 64 "f", 128 "F", 192 "J".
std::uint8_t& DayHourFixChoice();

// The dialog over `owner`. Bits 0-7 of the parameter: the cell chosen at
// opening (none when not below the cells of the week); bit 8 hides the fix
// controls. `shading` has a byte per cell, not 0 where the unit's elements
// have marks. Result: day * 256 + period, or 254 for no cell, plus 0x10000
// when "Poner a la selección día y hora" is ticked; -1 for "Cancelar".
int ChooseDayHourCell(platform::WindowHandle owner, int parameter, const std::vector<std::uint8_t>& shading);

// The same for the unit in bits 16 and up of the parameter (none: no
// shading), as a modal dialog of the program.
int OpenElijaDiaHoraCuadro(platform::WindowHandle owner, int parameter);

}  // namespace setup
