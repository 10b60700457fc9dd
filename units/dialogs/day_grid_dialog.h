#pragma once
// CambiaFormatoNoraras ("Cambiar formato"): the format of one well-formed
// class changed by dragging its units between the columns of a day grid.
#include "platform/types.h"

namespace units {

// -1 when the unit or its class is refused (the caller goes on with the
// general dialog), 0 when cancelled or left as it was, 1 when the class
// took the new format.
int OpenCambiaFormatoNoraras(platform::WindowHandle owner, int unit);

}  // namespace units
