#pragma once
// The entry points of the window subsystems that are not built yet and that
// the shell (start-up, shut-down, the main window and its commands) calls.
//
// The shell sits above every window folder, so it will call each of these
// directly through the folder's chief header once the folder exists; the
// entry is then deleted from here. Until then nothing in the program fills
// an entry: the shell skips the step, and the menu command that needs it
// stays greyed. Tests fill an entry to check the shell's side of the step.
#include <functional>
#include <string>

#include "platform/types.h"

namespace app {

struct UnbuiltSubsystems {
  // The window classes of the window folders, and the shell's auxiliary
  // windows (notes editor, two-list window, preferences popup, hover tip).
  // False when a registration failed.
  std::function<bool()> registerWindowClasses;
  std::function<void(platform::WindowHandle mainWindow)> createAuxiliaryWindows;
  // Frees the tables of the window subsystems at the end of the run.
  std::function<void()> freeSubsystemTables;
  // Sorts the elements of a kind by its sort keys (after the keys changed).
  std::function<void(int kind)> buildSortedElementOrder;
};

UnbuiltSubsystems& Unbuilt();

}  // namespace app
