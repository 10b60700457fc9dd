#pragma once
// The commands a work window passes on to the main window, which carries
// out the help (1161) and the notes (999) of every work window.

namespace services {

// Posts the command to the main window.
void PostMainWindowCommand(int id);

}  // namespace services
