#pragma once
// EditaUnidadNotas ("Elija unidad de "): the unit a note refers to, among
// the valid units that name the element.
#include "platform/types.h"

namespace units {

// The chosen unit, or 0 when none was chosen or the dialog was cancelled.
int ChooseUnitForNote(platform::WindowHandle owner, int kind, int element, int initialUnit);

}  // namespace units
