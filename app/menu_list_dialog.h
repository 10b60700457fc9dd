#pragma once
// "Menú de la ventana y línea de estado": every command of a window's menu
// with its path and status-line help, searched by words, printed, and run
// by choosing it.
#include <string>
#include <vector>

#include "platform/types.h"

namespace app {

// The command that opens it from the main menu.
constexpr int kMenuListCommand = 1176;

// Runs ListaMenu (or ListaMenu1) over owner, starting with a search unless
// asked not to: the chosen command id, 0 when none.
int RunMenuListDialog(platform::WindowHandle owner, bool searchAtOpen = true);

// The rows of a menu: position 0 the path's first character, 1 to 7 the
// command id padded with blanks, from 8 the path of item texts joined by
// " - " (code page 1252).
std::vector<std::string> MenuListRows(platform::MenuHandle menu);

}  // namespace app
