#pragma once
// The search state commands of the editor's Buscar menu: the name search,
// the direction, "Siguiente" and "Anterior" (the last search again without
// its dialog), forgetting the result, the restart of the room and teacher
// searches and the choice of the elements every search ignores.

namespace views {

// True when the command is one of them (or a search it dispatches).
bool RunSearchMenuCommand(int command);

}  // namespace views
