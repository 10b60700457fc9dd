#pragma once
// The buttons and the help line the colour dialogs share.
#include "platform/types.h"

namespace ui {

// "Aceptar" (1) ends the dialog with 1, "Cancelar" (2) with -1, "Ayuda"
// opens its help topic. False for any other command.
bool HandleColourDialogButton(platform::WindowHandle dialog, int id);

// The help line (edit 26001) of the colours dialogs shows a string (0: none).
constexpr int kHelpLine = 26001;
void ShowColourHelpLine(platform::WindowHandle dialog, int stringId);

}  // namespace ui
