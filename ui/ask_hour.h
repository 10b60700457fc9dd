#pragma once
// The question for one period of the day ("Elija hora"): the recess guards
// ask for the recess, the units window for a new period of its units, the
// blocks for the first period of a teacher's second shift; with the type of
// comparison ("Elija hora y tipo") the criterion of the units placed at a
// period.
#include "platform/types.h"

namespace ui {

// What the dialog opens with: the first period of the second shift (no row
// chosen), the recess (the first break period chosen), or no row chosen.
// Any other value puts the row "Hora 0" first and chooses that row (row 0
// when the value is negative or beyond the periods).
constexpr int kAskSecondShiftStart = 100;
constexpr int kAskRecess = 101;
constexpr int kAskPeriodOnly = 102;

// The comparison bits of the result with the type: "<=" or ">=" ("=" sets
// neither).
constexpr int kHourAtMost = 0x10000;
constexpr int kHourAtLeast = 0x20000;

// Runs the dialog in a modal level: the index of the chosen row (with the
// row "Hora 0", row p + 1 is period p) in bits 0-15, -1 when cancelled or no
// row is chosen. With the type the comparison checked adds its bit.
int AskHour(platform::WindowHandle owner, int parameter, bool withType = false);

}  // namespace ui
