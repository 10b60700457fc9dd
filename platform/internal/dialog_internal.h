#pragma once
// Inside the window layer only: the state of one open dialog. No Qt header
// here; the Qt type is declared.
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"

class QEventLoop;

namespace platform {

struct DialogState {
  std::string templateName;     // as the template names itself
  DialogProcedure procedure;
  std::intptr_t param = 0;
  bool modal = false;
  WindowHandle owner = kNoWindow;
  WindowHandle handle = kNoWindow;
  WindowHandle pendingFocus = kNoWindow;  // focus the procedure gave before the dialog showed
  QEventLoop* loop = nullptr;
  int defaultId = 0;
  bool ended = false;
  bool reopen = false;
  int result = 0;
  // Alt + key of a static text's mnemonic -> the field it labels.
  std::vector<std::pair<int, WindowHandle>> labelMnemonics;
};

// The state of an open dialog; null for other windows.
DialogState* DialogStateOf(WindowHandle dialog);

// Sends the dialog Command id as a press of that button would, unless the
// button exists and is disabled.
void PressDialogCommand(WindowHandle dialog, int id);

}  // namespace platform
