#pragma once
// The shell's shared state: one object for the whole program, reached through
// ShellState(). Window handles are 0 when the window does not exist.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace app {

// Where the last painted grid lies: first cell (client coordinates) and cell size.
struct GridGeometry {
  int left = 0;
  int top = 0;
  int cellWidth = 1;
  int cellHeight = 1;
};

struct ShellStateData {
  // Bits 0-7: one per open modal level; bit 31: a long run is active.
  std::uint32_t modalWord = 0;
  int helpContextId = 0;
  int currentCommandId = 0;
  int dialogPurposeCode = 0;
  bool messageBoxUp = false;

  platform::WindowHandle mainWindow = platform::kNoWindow;
  platform::WindowHandle mainStatusBar = platform::kNoWindow;
  platform::WindowHandle activeDialog = platform::kNoWindow;
  platform::WindowHandle workWindow = platform::kNoWindow;
  platform::WindowHandle workStatusBar = platform::kNoWindow;
  platform::WindowHandle singleElementDataWindow = platform::kNoWindow;
  platform::WindowHandle notesEditor = platform::kNoWindow;
  int workAccelerators = 0;   // accelerator table of the work window, 0 = none
  int workMenu = 0;           // menu of the work window, 0 = none
  int workContextMenu = 0;    // context menu of the work window, 0 = none

  std::string helpFilePath;   // program folder + help file name
  platform::Point workAreaOrigin;
  std::string currentFilePath;  // open timetable, without extension
  GridGeometry gridGeometry;
  std::uint32_t randomSeed = 1;
};

ShellStateData& ShellState();

}  // namespace app
