#pragma once
// The main status bar: the current file ("Archivo: ..."), the help line of
// the highlighted menu command, and the help topic that goes with it.
#include <string>
#include <vector>

#include "services/work_status_help.h"
#include "platform/menu.h"
#include "platform/message.h"

namespace app {

// "Archivo: " followed by the current file path and the codes caption; empty
// when string 556 is missing.
std::string BuildFileStatusText();

// The status line of a main-menu command (its id after masking): the menu's
// own help for it, else the string of the same number.
std::string CommandStatusText(platform::MenuHandle menu, int id);

// Status text and help topic of a main-menu command (556: the current file).
void ShowMainMenuHelp(int id);

// The main window's MenuSelect: the help of the highlighted item, or of the
// first command of a highlighted popup.
void ShowMainMenuSelect(const platform::Message& message);

// The help topic of a highlighted main-menu command (after masking), 0 for none.
int MenuHelpTopic(int id);

// Every topic MenuHelpTopic can give.
std::vector<int> MenuHelpTopics();

// Writes the file text into the main status bar and the work window's.
void UpdateFileStatus();

}  // namespace app
