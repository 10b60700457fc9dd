#pragma once
// "Seleccione días del desdoble": how the two halves of a split class may
// fall in the week.
#include "platform/types.h"

namespace units {

// Bits 0-2 of the parameter: the option chosen at the start.
constexpr int kSplitDaysOptionBits = 0x07;
// Hides "0. No desdoble" (a split unit is split already).
constexpr int kSplitDaysHideNone = 0x80;
// Shows "5. Doble desdoble".
constexpr int kSplitDaysShowDouble = 0x100;

// The chosen option (0 to 5), -1 for "Cancelar".
int AskSplitDaysOption(platform::WindowHandle owner, int parameter);

}  // namespace units
