#pragma once
// The buttons the colour dialogs share.
#include "platform/types.h"

namespace ui {

// "Aceptar" (1) ends the dialog with 1, "Cancelar" (2) with -1, "Ayuda"
// opens its help topic. False for any other command.
bool HandleColourDialogButton(platform::WindowHandle dialog, int id);

}  // namespace ui
