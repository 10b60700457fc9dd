#pragma once
// DICOMLIBTLIB ("DiCo-Mlib-Tlib del profesor: "): a teacher's complete days
// (87), free mornings (89) and free afternoons (91) set at once, beside the
// modules the teacher teaches sorted into morning, afternoon and indifferent
// ones and the values calculated for the teacher.
#include "platform/types.h"

namespace editors {

// parameter: below 0 no calculated values and no box ticked; else the
// calculated values shown and bits 0-2 tick the boxes of 87, 89 and 91.
// fromUnits: the modules are the units, otherwise the blocks. After
// "Aceptar" the bits of the conditions stored (1 = 87, 2 = 89, 4 = 91); 0
// after "Saltar"; -1 after "Cancelar".
int RunCompleteDaysDialog(platform::WindowHandle owner, int teacher, int parameter, bool fromUnits);

}  // namespace editors
