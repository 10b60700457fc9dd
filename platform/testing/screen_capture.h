#pragma once
// What a window or control really shows: its pixels as the window system
// holds them once the pending paints are done. Unlike a fresh rendering of
// the widget, a part the program asked no repaint of keeps its old pixels
// here, as it does on the user's screen.
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/testing/window_images.h"

namespace platform::driver {

struct ScreenCapture {
  int width = 0;
  int height = 0;
  std::vector<ColourRef> pixels;  // row after row, each 0x00BBGGRR

  bool Empty() const { return width <= 0 || height <= 0; }
  // kNoPixel outside the capture.
  ColourRef At(Point p) const;
};

// With steady, carets made from now on (the program's and the edits' text
// cursors) are shown steadily instead of blinking, so that two captures of a
// window taken at different moments agree wherever the window did not
// change; without, they blink again as the system has them blink.
void HoldCaretsSteady(bool steady);

// The whole window or control, border and own scroll bars included. Empty
// when the window is unknown or not shown.
ScreenCapture CaptureShown(WindowHandle window);

// What the window shows once it and every window inside it have painted
// afresh: all of them are asked to paint again and the window is rendered
// anew instead of read from the backing store. Where CaptureShown differs
// from it after a change, the screen shows pixels the program left stale.
// Coordinates as in CaptureShown.
ScreenCapture CaptureRendered(WindowHandle window);

// Where the window paints its contents, in the coordinates of
// CaptureShown(window): the rows of a list box, the text of an edit, the
// client area of one of our windows (its border, menu bar and scroll bars
// left out).
Rect ContentsArea(WindowHandle window);

// CaptureShown(window) cut to ContentsArea(window).
ScreenCapture CaptureContents(WindowHandle window);

// CaptureRendered(window) cut to ContentsArea(window).
ScreenCapture RenderedContents(WindowHandle window);

// The part of the capture inside the region (cut to the capture).
ScreenCapture Crop(const ScreenCapture& capture, const Rect& region);

// The number of pixels in which two captures differ; every pixel of the
// larger one counts when their sizes differ.
int DifferingPixels(const ScreenCapture& a, const ScreenCapture& b);
inline bool SameCapture(const ScreenCapture& a, const ScreenCapture& b) { return DifferingPixels(a, b) == 0; }

// Saves the capture as a PNG file (to look at what a test saw).
bool SaveCapture(const ScreenCapture& capture, const std::string& path);

}  // namespace platform::driver
