#pragma once
// The element chooser opened for a class of a unit: the elements the unit
// may take.
#include "platform/types.h"

namespace units {

// An element of the kind chosen over the owner among those the unit may
// take (its own ones and, for rooms and teachers, those busy at its cell
// left out; with `anyElement` every element), the caller's purpose code set
// for the chooser. -1 when none was chosen or the current one was chosen
// again.
int ChooseElementForUnit(platform::WindowHandle owner, int unit, int kind, int current, int caller, bool anyElement = false);

}  // namespace units
