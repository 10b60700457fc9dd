#pragma once
// The scroll commands of the work windows' "Posición" menus (Ctrl with the
// arrows, Ctrl+Page Up, Ctrl+Page Down): 1094 one line left, 1095 one line
// right, 1096 one line up, 1097 one line down, 1098 to the top, 1099 to the
// bottom, carried out as the window's own scroll messages and enabled from
// the positions and ranges of its scroll bars.
#include "platform/types.h"

namespace services {

constexpr int kFirstScrollCommand = 1094;
constexpr int kLastScrollCommand = 1099;

// Greys or enables the six commands of the menu by the window's scroll bars.
void EnableScrollCommands(platform::MenuHandle menu, platform::WindowHandle window);
// Sends the window the scroll message of a command when it scrolls that
// way; 1 when the command was one of the six, else 0.
int DoScrollCommand(int command, platform::WindowHandle window);

}  // namespace services
