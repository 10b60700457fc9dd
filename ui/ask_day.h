#pragma once
// The question for one day of the week ("Elija día"): the criterion of the
// units placed on a day, and the substitutions chosen by criteria.
#include "platform/types.h"

namespace ui {

// The parameter's bit that leaves out the row "Día 0" (no day).
constexpr int kAskDayWithoutDayZero = 0x100;

// Runs the dialog in a modal level. Bits 0-2 of the parameter choose the
// row at the start (row 0 when beyond the days). The index of the chosen
// row: with the row "Día 0", 0 for it and d for day d (1-based); without
// it, the 0-based day. -1 when cancelled or no row is chosen.
int AskDay(platform::WindowHandle owner, int parameter);

}  // namespace ui
