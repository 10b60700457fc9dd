#pragma once
// The dialogs that edit the colour model: the colour sets and tables
// ("Colores..."), in which views a colour pair is used, and the choice of a
// colour table.
#include "platform/types.h"

namespace ui {

// Command 1009: ColoresPon over the main window; the colours are stored when
// accepted, or when cancelled after changes that the user does not abandon.
void EditColourTables(platform::WindowHandle owner);

// PonerColorEn for colour pair 0..4: 1 Aceptar, -1 Cancelar.
int RunPonerColorEn(platform::WindowHandle owner, int pair);

// ElijaTablaFondo with the current table 0..4: the table chosen (4 none), or -1.
int RunElijaTablaFondo(platform::WindowHandle owner, int table);

}  // namespace ui
