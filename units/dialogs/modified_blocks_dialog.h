#pragma once
// BloqueModconUnidades ("Bloques modificados después de generar unidades"):
// the blocks changed after their units were generated that still have
// units, and the units generated from the block at the cursor, each pane
// with a column cursor. It changes nothing.
#include "platform/types.h"

namespace units {

// Opened from a work window (units or blocks) it offers only "Salir"; from
// elsewhere (the trial placement) "Aceptar" and "Cancelar". 1 for
// "Aceptar" or when the offset tables could not be built (nothing shown),
// 0 for "Cancelar" or "Salir".
int OpenBloqueModconUnidades(platform::WindowHandle owner);

}  // namespace units
