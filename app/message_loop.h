#pragma once
// The main message loop and its choice of accelerator table.
#include "platform/window.h"

namespace app {

// The table a key is translated with: none while the print preview is open;
// the notes editor's while it has the keyboard; the work window's (for the
// single-element data window when it exists); the main table when there is no
// work window.
platform::AcceleratorChoice ChooseAccelerator(const platform::Message& key);

// Runs the loop until the main window ends it; returns the exit code.
int RunMessageLoop();

}  // namespace app
