#pragma once
// The wait of a command on a modeless check window: the window stays
// modeless (it can become a note that outlives the wait), while the caller
// waits in a loop of its own that serves only that window and the painting
// of the others.
#include "platform/types.h"

namespace setup {

// The result of a check window while the user has not answered yet.
constexpr int kWindowPending = -1000;

// Dispatches events, sleeping while none come, until `result` leaves
// kWindowPending or the window is gone (then `result` becomes 2, as closed). Meanwhile the main window, the
// work window and the notes editor are disabled, the window is the target
// of the key hook, and F1 opens the help of the command in progress.
void PumpUntilDialogCloses(platform::WindowHandle window, int& result);

// Parks a check window as a note: its size kept, at the bottom right corner
// of the main window, above every other window.
void ParkAsNote(platform::WindowHandle window);

}  // namespace setup
