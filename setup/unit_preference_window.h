#pragma once
// "Preferencias de unidades de Grupos / Aulas / Profesores": the elements of
// a kind with a data problem, one row per problem, with the units of the
// element chosen and two grids of the week. The caller waits for the answer
// in a loop of its own; "Cancelar y dejar mensaje" leaves the window on
// screen as a note while the caller goes on.
#include "platform/types.h"

namespace setup {

// Opens the window for kind 1 groups, 2 rooms, 3 teachers (closing any
// check window left open) and waits: 0 "Aceptar", -1 "Cancelar" or left as
// a note, 2 when the window went away unanswered.
int OpenUnitPreferenceWindow(int kind);

// "Resultados > Preferencias unidades" (commands 1856, 5952, 10048): asks
// whether to take the non-fixed placements out, and unless the answer is
// Cancel opens the window for the command's kind.
void UnitPreferencesCommand(int commandId);

// The window on screen (pending or a note), kNoWindow when none.
platform::WindowHandle UnitPreferenceWindow();

}  // namespace setup
