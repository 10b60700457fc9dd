#pragma once
// Modal levels: every modal dialog and message box is bracketed by entering
// and leaving one. While a level is open the main window, the work window and
// the single-element data window are disabled.
#include <cstdint>
#include <string_view>

#include "platform/dialog.h"

namespace services {

void EnterModalState();
// Closes one level and clears the active dialog window.
void LeaveModalState();
// Closes one level and keeps the active dialog window (around message boxes).
void LeaveModalStateKeepDialog();

// Runs a modal dialog inside a level of its own and returns its result
// (platform::kDialogFailed when it could not be shown).
int RunDialogInModalLevel(std::string_view templateName, platform::WindowHandle owner,
                          platform::DialogProcedure procedure, std::intptr_t param = 0);

// The same for a dialog with a help topic of its own: the topic is set once
// the level is open, as opening a level puts the running command's in place.
// A topic of 0 leaves the running command's.
int RunDialogWithHelp(std::string_view templateName, platform::WindowHandle owner, platform::DialogProcedure procedure,
                      int helpContext, std::intptr_t param = 0);

// Number of open modal levels.
int ModalDepth();

// The one modeless dialog that may be open (ShellState().modelessDialog)
// gets "Cancelar" and closes: before an undo restores the data, and after a
// timetable or data file was read.
void CloseModelessDialog();

}  // namespace services
