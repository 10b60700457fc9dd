#pragma once
// The one module window open beside the main window at a time.
#include "platform/types.h"

namespace services {

// Called by a work window when it becomes the work window, with its kind
// (the undo list names a change's window by it: string 9559 + kind + 1).
void MakeWorkWindow(platform::WindowHandle window, int kind);
// The kind of the work window; -1 (the main window) while none is open.
int WorkWindowKind();
// Called by a work window when it is destroyed: forgets it, its status bar
// and accelerator table, and destroys its menus.
void ForgetWorkWindow();

}  // namespace services
