#pragma once
// The small dialogs of the days-and-hours page and its printout.
#include "platform/types.h"

namespace setup {

// ElijaFondo: one of the ten print patterns of the no-class cells, or -1.
int RunElijaFondo(platform::WindowHandle owner, int current);
// CopiarHora, then the copy of the chosen periods' times from the source
// column (the general times or a day) to the chosen days; no-class cells
// only when the user agrees.
void RunCopiarHora(platform::WindowHandle owner);
void PrintDaysHours(platform::WindowHandle dialog);

// The stored day patterns, and the short day names "Lunes" .. "Domingo".
constexpr int kPatterns = 10;
constexpr int kStrFirstDayName = 6710;

}  // namespace setup
