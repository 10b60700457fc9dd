#pragma once
// The one module window open beside the main window at a time.

namespace services {

// Called by a work window when it is destroyed: forgets it, its status bar
// and accelerator table, and destroys its menus.
void ForgetWorkWindow();

}  // namespace services
