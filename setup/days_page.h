#pragma once
// "Horas de los días" (command 1010, page 5 of the initial conditions): each
// day's own start and end of every period, and the no-class cells of the
// week (a text that is not a time), with the copy of times between days and
// the print background of the no-class cells.
#include "platform/types.h"

namespace setup {

constexpr int kDaysHoursPage = 5;

// Nonzero when the conditions changed.
int RunDaysHoursDialog();
void FillDaysHoursGrid(platform::WindowHandle dialog);

// value < 0: the print pattern (0..9) of the first no-class cell, 0 when
// there is none; 0..9: the pattern of every no-class cell (returns 0).
int NoClassCellBackground(int value);

}  // namespace setup
