#pragma once
// The keys the program takes from every dialog and open menu before they do:
// F1 asks the main window for help; in the active dialog, Ctrl+Shift with the
// arrows or End become the list layout commands (the key is swallowed), and
// F2, F4 to F9, F11 and F12 are posted as commands as well as let through.
#include "platform/menu.h"

namespace services {

constexpr int kKeyCommandBase = 31000;
// The command a posted key gives: the base plus the key code.
constexpr int KeyCommand(int key) { return kKeyCommandBase + key; }

// Installs the filter for the whole run; Remove takes it away again.
void InstallMessageFilterHook();
void RemoveMessageFilterHook();

// The filter itself: true when the key is swallowed.
bool MessageFilterHook(platform::KeyFilterContext context, const platform::Message& key);

}  // namespace services
