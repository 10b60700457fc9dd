#pragma once
// Records of the WindowPositionTable: where each window of the program opens,
// measured from the work area origin; record 44 is the main window.
#include "platform/types.h"

namespace services {

constexpr int kMainWindowRecord = 44;
constexpr int kNotesEditorRecord = 20;
constexpr int kTwoListWindowRecord = 25;

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int state = 0;  // nonzero: maximised
};

// Record k (0..44); an index outside the table gives an empty placement and a
// write to it is ignored.
WindowPlacement ReadWindowPlacement(int k);
void WriteWindowPlacement(int k, const WindowPlacement& placement);

// Stores the window's placement into record k: its maximised state, and, unless
// it is minimised, its rectangle measured from the work area origin.
void SaveWindowPlacement(int k, platform::WindowHandle window);

// Moves a window to the rectangle of record k (nothing for no window).
void PlaceWindowAtRecord(platform::WindowHandle window, int k, bool repaint);

// The notes editor and the two-list window go back to their records.
void PlaceNotesAndTwoListWindows();

}  // namespace services
