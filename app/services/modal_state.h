#pragma once
// Modal levels: every modal dialog and message box is bracketed by entering
// and leaving one. While a level is open the main window, the work window and
// the single-element data window are disabled.

namespace app {

void EnterModalState();
// Closes one level and clears the active dialog window.
void LeaveModalState();
// Closes one level and keeps the active dialog window (around message boxes).
void LeaveModalStateKeepDialog();

// Number of open modal levels (0 to 8).
int ModalDepth();

}  // namespace app
