#pragma once
// Status-line help of the work windows: the help text of the menu entry
// under the mouse in the work window's own status bar.
#include <functional>
#include <string>

#include "platform/message.h"

namespace app {

struct WorkStatusLinks {
  // The current window kind (40: a window whose popups have no help).
  std::function<int()> currentWindowKind;
  // "Archivo: " with the current file, for string 556.
  std::function<std::string()> fileStatusText;
};
WorkStatusLinks& WorkStatus();

// A work window's MenuSelect.
void ShowMenuHelpInStatus(const platform::Message& menuSelect);
// Writes string id into the work window's status bar (556: the file text);
// nothing when it is the one shown last.
void ShowStatusText(int id);
// Forgets the id shown last (a new work window starts with none).
void ResetWorkStatusHelp();

}  // namespace app
