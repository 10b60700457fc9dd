#pragma once
// "Distribución de aulas": the use of every room at one cell of the week,
// the classes of the cell without a room, the groups of a chosen room with
// their values, and the week of the chosen room to move the cell in.
#include "platform/types.h"

namespace units {

// Opens the dialog at the cell (day * 256 + period); it only reads the
// model.
void OpenDistribucionAulas(platform::WindowHandle owner, int cell);

}  // namespace units
