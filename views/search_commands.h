#pragma once
// The search state commands of the editor's Buscar menu: the name search,
// the direction, "Siguiente" and "Anterior" (the last search again without
// its dialog), forgetting the result, the restart of the room and teacher
// searches, the choice of the elements every search ignores, and the units
// reached by number or from the units window.

namespace views {

// True when the command is one of them (or a search it dispatches).
bool RunSearchMenuCommand(int command);
bool IsSearchMenuCommand(int command);
// The unit the units window's cursor was last on (0 when none): "Última
// unidad Unidades" goes to it.
int UnitsWindowLastUnit();

}  // namespace views
