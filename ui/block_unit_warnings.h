#pragma once
// AvisosBloUni: blocks or units that look wrong before the trial placement,
// each drawn with its entries, for the user to go on or cancel. Message
// 15300 lists the blocks that generated no unit; message 15304 lists the
// units that fit only into recess periods, which the user may mark invalid
// or give an entry with a subject of type 16 (placed first).
#include "platform/types.h"

namespace ui {

constexpr int kWarnBlocksWithoutUnits = 15300;
constexpr int kWarnUnitsOnlyInRecesses = 15304;

// Kind 4 blocks, 6 units. 1 for "Continuar", -1 for "Cancelar" (changes made
// by the buttons stay).
int RunAvisosBloUni(platform::WindowHandle owner, int messageId, int kind);

}  // namespace ui
