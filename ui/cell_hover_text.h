#pragma once
// The text of a cell of the week shown on a right click or a hover: its day
// and period with the period's times (and its timetable types when the school
// uses them), the incompatible-hour sets that hold
// the period, and the background colour the cell is painted with.
#include <string>

namespace ui {

// "Día: Lunes" and a new line (day >= 0), then "Hora: 3(3).  9:50-10:45".
// UTF-8.
std::string CellDayPeriodText(int day, int period);
// The cell's text: " Tipo:" and the period's type digits in eight
// characters after the times once some period has a type; with a background slot b in 0..64 (-1 none) a line "Fondo "
// with b + 1, followed by "(" c + 1 ")" when the cell's other slot c differs.
std::string BuildCellHoverText(int day, int period, int backgroundSlot, int otherSlot);

}  // namespace ui
