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

// A screen position that a family of dialogs shares for the run only (it is
// not saved): unset at start.
struct RunDialogPosition {
  bool set = false;
  platform::Point topLeft;
};
// Moves the dialog's top-left corner there when the position is set, else
// centres the dialog on its owner.
void PlaceAtRunPosition(platform::WindowHandle dialog, const RunDialogPosition& position);
// Takes the dialog's top-left corner as the position.
void RememberRunPosition(platform::WindowHandle dialog, RunDialogPosition& position);

}  // namespace services
