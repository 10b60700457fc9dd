#pragma once
// State of the main window and of the start-up, one object for the run.
#include <cstdint>
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace app {

struct AppStateData {
  // Paths built at start-up (each folder ends in '/').
  std::string programFolder;
  std::string settingsPath;
  std::string autoBackupPath;
  std::string temporaryPath;
  std::string currentFolder;

  platform::AcceleratorHandle mainAccelerators = platform::kNoAccelerators;
  platform::WindowHandle toolBar = platform::kNoWindow;
  platform::WindowHandle printPreview = platform::kNoWindow;

  int reopenCommand = 0;        // command that opened the current work window
  // The window that command opened; a reopen command is only taken while it
  // is still the work window (kNoWindow: whatever the work window is).
  platform::WindowHandle reopenWindow = platform::kNoWindow;
  int currentElementKind = 0;
  int currentListKind = 0;
  bool closing = false;         // set just before the main window is destroyed
  bool viewOnly = false;        // started only to view "horario.tod"
  bool followMoveSuppressed = false;
  bool loopEntered = false;
  int runRepaintCounter = 0;
  platform::Size mainClientSize;
  platform::Size screenSize;
};

AppStateData& AppState();

}  // namespace app
